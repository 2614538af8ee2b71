// The detail prompts that complete an advantage or disadvantage before it is acquired.
#include <array>

#include "catalog/sf.h"
#include "catalog/tables.h"
#include "catalog/talent.h"
#include "catalog/vn.h"
#include "catalog/zauber.h"
#include "rules/engineutil.h"
#include "rules/hero.h"
#include "rules/vnprox.h"
#include "shell/dialogs.h"

namespace ormel {

namespace {

using engine::TChoice;

bool Accepted(int result, const theld* hero) { return result == kResOK || (!hero && result == kResIgnore); }

bool HeroHasVN(const theld* h, const std::string& id, const std::string& detail1) {
  if (!h) return false;
  for (const TDaten& d : h->vn.As())
    if (d.id == id && d.detail1 == detail1) return true;
  return false;
}

// Candidates of a talent group choice: a group drops out when the hero has an aptitude or an
// inability for any catalog talent of it.
std::vector<TChoice> GroupChoices(const theld* h, int last) {
  std::vector<TChoice> out;
  for (int g = kGroupCombat; g <= last; ++g) {
    bool blocked = false;
    if (h) {
      for (const TTalent& t : Catalog().talente.As<TTalent>()) {
        if (t.group == g && (h->HasAptitude(t.id) || h->HasInability(t.id))) {
          blocked = true;
          break;
        }
      }
    }
    if (!blocked) out.push_back({kTalentGroups[g], TalentGroupCode(g)});
  }
  return out;
}

std::vector<TChoice> AttributeChoices(const theld* h, bool high) {
  std::vector<TChoice> out;
  for (int i = kMU; i <= kKK; ++i) {
    const std::string code = kWertCodes[i];
    if (h) {
      const TWert& w = h->werte[i];
      const int templ = w.profession + w.culture + w.race + w.modifier;
      if (high && (w.base < 14 || templ < 0 || HeroHasVN(h, "V_HEI", code))) continue;
      if (!high && (w.base > 8 || templ > 0 || HeroHasVN(h, "N_MIE", code))) continue;
    }
    out.push_back({code, code});
  }
  return out;
}

std::vector<TChoice> SpellChoices(const TOBContainer& spells) {
  std::vector<TChoice> out;
  for (TDaten& d : spells.As()) out.push_back({d.name, d.id, &d});
  return out;
}

// Shows a sorted chooser; on acceptance sets detail1 to the chosen code, else the result is false.
bool ChooseDetail(const std::string& prompt, std::vector<TChoice> choices, bool sort, TVN& v, bool& result) {
  if (sort) engine::SortChoices(choices);
  const int i = engine::ChooseFrom(prompt, choices, sort);
  if (i < 0) {
    result = false;
    return false;
  }
  v.detail1 = choices[i].code;
  return true;
}

}  // namespace

bool AskVNDetails(TVN& v, theld* hero) {
  bool result = true;
  const std::string& id = v.id;
  if (v.detail1.empty()) {
    // 1. free detail text
    if (engine::HasBracketPart(v.name)) {
      std::string text;
      const int res = Dialogs().AskValue("Detailangabe für " + v.name + " : ", text, hero == nullptr);
      const bool ok = Accepted(res, hero);
      result = ok && (!text.empty() || !hero);
      v.detail1 = ok ? text : std::string();
    }
    if (id == "V_BTA" || id == "N_UNT") {
      std::vector<TChoice> c;
      for (TTalent& t : Catalog().talente.As<TTalent>()) {
        if (!IsTalentFileGroup(t.group)) continue;
        if (id == "N_UNT" && t.kind != 0) continue;
        if (hero && (hero->HasAptitude(t.id) || hero->HasInability(t.id))) continue;
        c.push_back({t.name, t.id, &t});
      }
      ChooseDetail("Bitte ein Talent wählen", c, true, v, result);
    } else if (id == "V_BTG") {
      ChooseDetail("Bitte eine Talentgruppe für die Begabung wählen", GroupChoices(hero, kGroupCraft), false, v,
                   result);
    } else if (id == "N_UNG") {
      ChooseDetail("Bitte eine Talentgruppe für die Unbegabung wählen", GroupChoices(hero, kGroupLanguages), false, v,
                   result);
    } else if (id == "V_HEI") {
      auto c = AttributeChoices(hero, true);
      if (c.empty())
        result = false;
      else if (ChooseDetail("Bitte eine herausragende Eigenschaft wählen", c, false, v, result))
        v.level = 1;
    } else if (id == "V_NSE") {
      // only a hero has bad traits to lower
      std::vector<TChoice> c;
      if (hero) {
        for (TVN& b : hero->vn.As<TVN>()) {
          if (b.badTrait && b.fixed) c.push_back({b.name, b.id, &b});
        }
      }
      const int i = hero ? engine::ChooseFrom("Bitte eine niedrige Schlechte Eigenschaft wählen", c, false) : -1;
      if (i < 0) {
        result = false;
      } else {
        const TVN* b = static_cast<const TVN*>(c[i].item);
        v.level = 1;
        v.startLevel = 1;
        v.divisor = b->divisor;
        v.gp = -b->gp;
        v.maxLevel = b->level;
        v.detail1 = b->id;
      }
    } else if (id == "N_STI") {
      std::string text = "-1";
      if (!Accepted(Dialogs().AskValue("Wert des Stigmas", text, hero == nullptr), hero))
        result = false;
      else
        v.gp = SafeInt(text);
      if (hero && (v.gp == 0 || v.divisor < 1)) result = false;
    } else if (id == "N_ANG") {
      std::string per = "1";
      if (!Accepted(Dialogs().AskValue("Punkte pro Steigerung (Los)", per, hero == nullptr), hero)) {
        result = false;
      } else {
        v.divisor = SafeInt(per);
        std::string cost = "-1";
        if (!Accepted(Dialogs().AskValue("Kosten pro Los", cost, hero == nullptr), hero))
          result = false;
        else
          v.gp = SafeInt(cost);
      }
      if (hero && (v.gp == 0 || v.divisor < 1)) result = false;
    } else if (id == "N_MIE") {
      auto c = AttributeChoices(hero, false);
      if (c.empty())
        result = false;
      else
        ChooseDetail("Bitte eine miserable Eigenschaft wählen", c, false, v, result);
    } else if (id == "V_BZA") {
      std::vector<TChoice> c;
      for (TZauber& z : Catalog().zauber.As<TZauber>()) {
        bool blocked = false;
        if (hero)
          for (const std::string& f : Split(z.features, '&'))
            if (hero->FindVN("V_BME", f)) blocked = true;
        if (!blocked) c.push_back({z.name, z.id, &z});
      }
      ChooseDetail("Bitte einen Zauber für die Begabung wählen", c, true, v, result);
    } else if (id == "V_BRI") {
      std::vector<TChoice> c;
      for (TDaten* d : Catalog().sf.Items())
        if (StartsWith(d->id, "RT")) c.push_back({d->name, d->id, d});
      ChooseDetail("Bitte ein Ritual für die Begabung wählen", c, true, v, result);
    } else if (id == "V_BME" || id == "N_UNM") {
      std::vector<TChoice> c;
      for (const TMerkmal& m : Tables().merkmale) c.push_back({m.name, m.code});
      ChooseDetail("Bitte ein Merkmal wählen", c, true, v, result);
    } else if (id == "V_AFF") {
      std::vector<TChoice> c = {{"Elementare", "Elementare"}, {"Geister", "Geister"}, {"Dämonen", "Dämonen"}};
      ChooseDetail("Bitte eine Gruppe wählen", c, false, v, result);
    } else if (id == "V_MHA") {
      std::vector<TChoice> c;
      for (TDaten* d : Catalog().talente.Items())
        if (!HeroHasVN(hero, "V_MHA", d->id)) c.push_back({d->name, d->id, d});
      for (int i = kMU; i <= kKK; ++i) c.push_back({kWertCodes[i], kWertCodes[i]});
      c.push_back({"GS", "GS"});
      c.push_back({"[ein Handwerkstalent]", TalentGroupCode(kGroupCraft)});
      ChooseDetail("Bitte ein Meisterhandwerk wählen", c, true, v, result);
    } else if (id == "V_UBE") {
      std::vector<TChoice> c;
      for (TDaten* d : Catalog().zauber.Items())
        if (!HeroHasVN(hero, "V_UBE", d->id)) c.push_back({d->name, d->id, d});
      ChooseDetail("Bitte eine übernatürliche Begabung wählen", c, true, v, result);
    } else if (id == "V_FRV") {
      std::vector<TChoice> c;
      const auto& table = Tables().vertraute;
      for (size_t i = 0; i < table.size(); ++i) c.push_back({table[i].name, table[i].name, &table[i]});
      if (ChooseDetail("Bitte einen Vertrauten wählen", c, true, v, result)) {
        for (const TChoice& ch : c)
          if (ch.code == v.detail1) v.gp = static_cast<const TVertrauter*>(ch.item)->gp;
      }
    } else if (id == "N_THE") {
      ChooseDetail("Bitte einen Zauber wählen", SpellChoices(hero ? hero->zauber : Catalog().zauber), true, v, result);
    }
  }
  // 18. level
  if ((!hero || !hero->generierung) && v.level != 0) {
    std::string text = IntToStr(v.level);
    const int res = Dialogs().AskValue("Wert des Vor-/Nachteils:", text, hero == nullptr);
    if (res == kResOK) {
      int level = 0;
      if (ParseInt(text, level))
        v.level = level;
      else
        result = false;
    } else if (!Accepted(res, hero)) {
      result = false;
    }
  }
  // 19. limits of the social-status advantages
  if (hero) {
    const int SO = hero->werte[kSO].current;
    if (id == "V_VER") {
      const int q = hero->Has("V_SOZ") ? 7 : 5;
      v.maxLevel = Min(SO + q, 15);
      v.lowerLimit = v.level = Max(1, SO - q);
    } else if (id == "V_ARV") {
      v.maxLevel = SO;
    }
  }
  return result;
}

}  // namespace ormel
