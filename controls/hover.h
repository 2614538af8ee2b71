#pragma once
// The hover helper: at most one themed label or button is raised under the mouse.
class QWidget;

namespace ormel {

/// A control that the hover helper can raise and lower.
class IHoverable {
 public:
  virtual ~IHoverable() = default;
  virtual void HoverRaise() = 0;
  virtual void HoverLower() = 0;
};

/// Makes `control` the hovered one (nullptr: none): the previous one is lowered, the new one raised.
/// Controls that are not hoverable count as none.
void Hover(QWidget* control);
/// The control currently raised, or nullptr.
QWidget* Hovered();

}  // namespace ormel
