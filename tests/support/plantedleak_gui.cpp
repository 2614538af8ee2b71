// The check of the leak check: a small window whose button handler leaks on purpose. Run in the
// sanitizer build with the suppressions of scripts/lsan.supp, its leak must be reported, with the
// handler in the stack; a suppression that names a library of Qt would hide it, because every
// click passes through Qt's event handling on its way to the handler.
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <cstring>

namespace {

volatile char* gLast = nullptr;

class TPlantedLeakWindow : public QWidget {
 public:
  TPlantedLeakWindow() {
    button_ = new QPushButton("Leck", this);
    button_->setObjectName("leckknopf");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(button_);
    connect(button_, &QPushButton::clicked, this, [this] { LeakOnClick(); });
  }
  QPushButton* Button() const { return button_; }

 private:
  // Allocates a block and forgets it: the leak that the check must see.
  __attribute__((noinline)) void LeakOnClick() {
    char* block = new char[4711];
    std::memset(block, 'x', 4711);
    gLast = block;
    gLast = nullptr;
  }
  QPushButton* button_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  int rc = 0;
  {
    TPlantedLeakWindow window;
    window.show();
    QTest::mouseClick(window.Button(), Qt::LeftButton);
    std::puts("Der Knopf mit dem absichtlichen Leck wurde geklickt.");
  }
  return rc;
}
