#!/usr/bin/env python3
"""Reads pages as the browser left them (chromium --dump-dom) and checks them against the heroes
as `ormel-cli show` gives them. Prints each fault and exits 1 when there is one.

  pagecheck.py sheet DOM.html SHOW.json      the sheet holds the hero's values
  pagecheck.py quiet DOM.html SCRIPTS        the page holds SCRIPTS script elements and no
                                             attribute that hero text could have planted
  pagecheck.py group DOM.html SHOW.json...   a row per hero with its values and a link to its sheet
  pagecheck.py sorted DOM.html COLUMN        the rows are sorted by COLUMN, largest first
  pagecheck.py console LOG                   the browser's log shows no error of a page
"""
import html.parser
import json
import re
import sys

faults = []


def fault(text):
    faults.append(text)


class Tree(html.parser.HTMLParser):
    """A small element tree: (tag, attributes, children), text as strings."""

    VOID = {"meta", "br", "img", "input", "link", "hr", "col", "area", "base", "source", "wbr"}

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.root = ("#root", {}, [])
        self.stack = [self.root]

    def handle_starttag(self, tag, attrs):
        node = (tag, dict(attrs), [])
        self.stack[-1][2].append(node)
        if tag not in self.VOID:
            self.stack.append(node)

    def handle_endtag(self, tag):
        for i in range(len(self.stack) - 1, 0, -1):
            if self.stack[i][0] == tag:
                del self.stack[i:]
                return

    def handle_data(self, data):
        self.stack[-1][2].append(data)


def parse(path):
    tree = Tree()
    with open(path, encoding="utf-8") as f:
        tree.feed(f.read())
    return tree.root


def text(node):
    if isinstance(node, str):
        return node
    return "".join(text(c) for c in node[2])


def clean(s):
    return " ".join(s.split())


def walk(node):
    if isinstance(node, str):
        return
    yield node
    for c in node[2]:
        yield from walk(c)


def find_all(root, tag, cls=None):
    return [n for n in walk(root) if n[0] == tag and (cls is None or cls in n[1].get("class", "").split())]


def children(node, tag):
    return [c for c in node[2] if not isinstance(c, str) and c[0] == tag]


def table_rows(table):
    """The rows of a table body as lists of cell texts, and the head's texts."""
    head = [clean(text(c)) for tr in find_all(table, "thead") for c in walk(tr) if c[0] in ("th", "td")]
    rows = []
    for body in find_all(table, "tbody"):
        for tr in children(body, "tr"):
            rows.append([clean(text(c)) for c in tr[2] if not isinstance(c, str) and c[0] in ("th", "td")])
    return head, rows


def load(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def check_sheet(dom_path, show_path):
    root = parse(dom_path)
    hero = load(show_path)
    w = {k: v["current"] for k, v in hero["werte"].items()}
    if clean(text(find_all(root, "h1")[0])) != clean(hero["name"]):
        fault("Name: %r statt %r" % (clean(text(find_all(root, "h1")[0])), hero["name"]))
    data = {}
    for dl in find_all(root, "dl", "daten"):
        dts = children(dl, "dt")
        dds = children(dl, "dd")
        for dt, dd in zip(dts, dds):
            data[clean(text(dt))] = clean(text(dd))
    expected = {
        "Rasse": hero["rasseName"], "Kultur": hero["kulturName"], "Profession": hero["professionName"],
        "Größe": "%d cm" % hero["groesseCm"], "Gewicht": "%d Stein" % hero["gewichtKg"],
        "Haarfarbe": hero["haarfarbe"], "Augenfarbe": hero["augenfarbe"], "Geburtsort": hero["geburtsort"],
        "Stufe": str(hero["stufe"]), "AP gesamt": str(hero["apGesamt"]), "AP-Konto": str(hero["apKonto"]),
        "Sozialstatus": str(w["SO"]), "Magieresistenz": str(w["MR"]), "AT-Basis": str(w["ATBAS"]),
        "PA-Basis": str(w["PABAS"]), "FK-Basis": str(w["FKBAS"]), "Ausweichen": str(hero["ausweichen"]),
        "Geschlecht": "männl." if hero["maennlich"] else "weibl.",
    }
    for label, value in expected.items():
        if data.get(label) != clean(value):
            fault("%s: %r statt %r" % (label, data.get(label), value))
    attributes = {}
    for div in find_all(root, "div", "eigenschaften"):
        for cell in children(div, "div"):
            label = clean(text(children(cell, "b")[0]))
            attributes[label[-3:-1]] = clean(text(children(cell, "span")[0]))
    for code in ("MU", "KL", "IN", "CH", "FF", "GE", "KO", "KK"):
        if attributes.get(code) != str(w[code]):
            fault("%s: %r statt %d" % (code, attributes.get(code), w[code]))
    tables = find_all(root, "table")
    energies = {r[0]: r[1] for r in table_rows(tables[0])[1]}
    for label, code in (("Lebensenergie", "LEP"), ("Ausdauer", "AUP")):
        if energies.get(label) != str(w[code]):
            fault("%s: %r statt %d" % (label, energies.get(label), w[code]))
    if energies.get("Astralenergie") != (str(w["ASP"]) if hero["zauberart"] != "N" else ""):
        fault("Astralenergie: %r" % energies.get("Astralenergie"))
    # Every talent row names a talent of the hero with its value; every spell row a spell.
    talents = {t["name"]: t["current"] for t in hero["talente"]}
    spells = {z["name"]: z["current"] for z in hero["zauber"]}
    # "Goldgier (5): -5 GP" in the hero is "Goldgier (5)" on the sheet.
    advantages = {re.sub(r": -?\d+ GP$", "", v["text"]) for v in hero["vn"]}
    talent_rows = spell_rows = 0
    for table in tables:
        head, rows = table_rows(table)
        if not head:
            continue
        if head[0].endswith("Talente") or head[0] in ("Talent", "Gaben"):
            value_col = head.index("TaW")
            for row in rows:
                name = re.sub(r" \([^()]*\)$", "", row[0])
                talent_rows += 1
                if talents.get(name) is None or str(talents[name]) != row[value_col]:
                    fault("Talent %r mit %r: beim Helden %r" % (row[0], row[value_col], talents.get(name)))
        elif head[0] == "Zauber":
            for row in rows:
                spell_rows += 1
                if str(spells.get(row[0])) != row[-1]:
                    fault("Zauber %r mit %r: beim Helden %r" % (row[0], row[-1], spells.get(row[0])))
        elif head[0] in ("Vorteile", "Nachteile"):
            for row in rows:
                if row[0] not in advantages:
                    fault("%s %r fehlt beim Helden" % (head[0], row[0]))
    active_talents = [t for t in hero["talente"] if t["active"]]
    if active_talents and talent_rows == 0:
        fault("keine Talentzeile")
    if hero["zauber"] and spell_rows == 0:
        fault("keine Zauberzeile")


def check_quiet(dom_path, scripts):
    root = parse(dom_path)
    found = find_all(root, "script")
    if len(found) != int(scripts):
        fault("%d Skripte statt %s" % (len(found), scripts))
    for node in walk(root):
        for name in node[1]:
            if name.startswith("on") or name.startswith("data-xss"):
                fault("Attribut %s an <%s>" % (name, node[0]))
    for img in find_all(root, "img"):
        fault("ein Bild <img> im Dokument")
    if clean(text(find_all(root, "title")[0])) == "XSS":
        fault("ein Skript des Helden hat den Titel geändert")


def check_group(dom_path, show_paths):
    root = parse(dom_path)
    table = [t for t in find_all(root, "table") if t[1].get("id") == "gruppe"][0]
    head, rows = table_rows(table)
    want_head = ["Name", "Rasse", "Kultur", "Profession", "Stufe", "AP gesamt", "AP frei", "LeP", "AuP", "AsP", "KaP",
                 "MR", "Datei"]
    if head != want_head:
        fault("Spalten %r" % head)
    links = {clean(text(a)): a[1].get("href", "") for a in find_all(table, "a")}
    by_name = {r[0]: r for r in rows}
    for path in show_paths:
        hero = load(path)
        w = {k: v["current"] for k, v in hero["werte"].items()}
        row = by_name.get(clean(hero["name"]))
        if row is None:
            fault("keine Zeile für %r" % hero["name"])
            continue
        want = [clean(hero["name"]), hero["rasseName"], hero["kulturName"], clean(hero["professionName"]),
                str(hero["stufe"]), str(hero["apGesamt"]), str(hero["apKonto"]), str(w["LEP"]), str(w["AUP"]),
                str(w["ASP"]) if hero["zauberart"] != "N" else "–", str(w["KEP"]) if w["KEP"] > 0 else "–",
                str(w["MR"])]
        if row[:12] != want:
            fault("Zeile %r statt %r" % (row[:12], want))
        if not links.get(clean(hero["name"]), "").endswith(".html"):
            fault("kein Verweis auf den Bogen von %r" % hero["name"])


def check_sorted(dom_path, column):
    root = parse(dom_path)
    table = [t for t in find_all(root, "table") if t[1].get("id") == "gruppe"][0]
    head, rows = table_rows(table)
    col = head.index(column) if column in head else -1
    values = [int(r[col]) for r in rows]
    if len(values) < 2 or values != sorted(values, reverse=True):
        fault("nicht absteigend nach %s sortiert: %r" % (column, values))
    th = [c for c in walk(table) if c[0] == "th" and clean(text(c)) == column]
    if not th or th[0][1].get("aria-sort") != "descending":
        fault("der Spaltenkopf %s sagt nicht, dass absteigend sortiert ist" % column)


def check_console(log_path):
    with open(log_path, encoding="utf-8", errors="replace") as f:
        for line in f:
            if "CONSOLE" in line or "Uncaught" in line:
                fault("Konsole: " + line.strip())


def main():
    mode, args = sys.argv[1], sys.argv[2:]
    {"sheet": lambda: check_sheet(*args), "quiet": lambda: check_quiet(*args), "group": lambda: check_group(args[0], args[1:]),
     "sorted": lambda: check_sorted(*args), "console": lambda: check_console(*args)}[mode]()
    for f in faults:
        print("FEHLER (%s %s): %s" % (mode, args[0], f))
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
