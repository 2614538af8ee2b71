// The hero editor's recovery copy: written once a change has settled, removed at once when the
// hero is saved or its changes are dropped; a state folder that cannot be written is told once
// and keeps nobody from saving.
#include <QLineEdit>
#include <filesystem>

#include "base/recoverystore.h"
#include "base/textfile.h"
#include "editor/editorwindowfixture.h"
#include "rules/herofile.h"

namespace ormel {
namespace {

namespace fs = std::filesystem;

class EditorRecoveryTest : public test::TEditorWindowFixture {
 protected:
  void SetUp() override {
    TEditorWindowFixture::SetUp();
    SetRecovery(&store);
  }
  void TearDown() override {
    TEditorWindowFixture::TearDown();
    SetRecovery(nullptr);
  }
  void Rename(const std::string& name) {
    editor->findChild<QLineEdit*>("nameed")->setText(QString::fromStdString(name));
  }
  // The hero of this program's copy; empty while there is none.
  std::string CopiedHero() const {
    std::string bytes;
    if (!fs::exists(store.CopyPath(TRecoveryKind::Hero))) return {};
    EXPECT_TRUE(ReadFileBytes(store.CopyPath(TRecoveryKind::Hero), bytes));
    TRecoveryCopy copy;
    EXPECT_TRUE(test::Ok(ParseRecoveryCopy(bytes, copy)));
    return copy.bytes;
  }
  // Waits for the copy of the hero as it is now (no fixed time: until it is there).
  bool WaitForCopy() {
    const std::string now = HeroFileBytes(H());
    return QTest::qWaitFor([&] { return CopiedHero() == now; }, 60000);
  }

  test::TTempDir state;
  TRecoveryStore store{state.File("ormel"), ThisInstance()};
};

TEST_F(EditorRecoveryTest, TheCopyFollowsTheChangesAndGoesWithSavingOrDropping) {
  OpenFromMenu("Alrik_Eisenfaust.he4");
  ASSERT_TRUE(editor->Model());
  EXPECT_EQ(CopiedHero(), "");  // opened, not changed: no copy
  Rename("Alrik Eins");
  ASSERT_TRUE(WaitForCopy());
  Rename("Alrik Zwei");  // a later change replaces the copy
  ASSERT_TRUE(WaitForCopy());
  EXPECT_NE(CopiedHero().find("Alrik Zwei"), std::string::npos);

  // Saved: the copy is gone at once.
  pickers::SetNextFileName(QString::fromStdString(Held("gespeichert.he4")));
  QTest::mouseClick(editor->findChild<QWidget*>("spbtn"), Qt::LeftButton);
  EXPECT_FALSE(editor->Model()->Modified());
  EXPECT_FALSE(fs::exists(store.CopyPath(TRecoveryKind::Hero)));

  // Changed again and closed with "Nein": gone at once as well.
  Rename("Alrik Drei");
  ASSERT_TRUE(WaitForCopy());
  dialogs->Answer(kResNo);
  editor->close();
  EXPECT_FALSE(editor->Model());
  EXPECT_FALSE(fs::exists(store.CopyPath(TRecoveryKind::Hero)));
  EXPECT_TRUE(dialogs->Prompts().size() == 1u && dialogs->Prompts()[0].text == kMsgSaveChanges);
}

TEST_F(EditorRecoveryTest, AStateFolderThatCannotBeWrittenIsToldOnceAndSavingWorks) {
  state.WriteBytes("ormel", "kein Ordner");
  OpenFromMenu("Alrik_Eisenfaust.he4");
  dialogs->Answer(kResOK);  // the one notice
  Rename("Alrik Eins");
  ASSERT_TRUE(QTest::qWaitFor([&] { return store.FailureTold(); }, 60000));
  Rename("Alrik Zwei");
  pickers::SetNextFileName(QString::fromStdString(Held("gespeichert.he4")));
  QTest::mouseClick(editor->findChild<QWidget*>("spbtn"), Qt::LeftButton);
  std::string saved;
  ASSERT_TRUE(ReadFileBytes(Held("gespeichert.he4"), saved));
  EXPECT_EQ(saved, HeroFileBytes(H()));
  EXPECT_FALSE(editor->Model()->Modified());
  ASSERT_EQ(dialogs->Prompts().size(), 1u);
  EXPECT_EQ(dialogs->Prompts()[0].text.rfind(kMsgRecoveryFailed, 0), 0u);
}

}  // namespace
}  // namespace ormel
