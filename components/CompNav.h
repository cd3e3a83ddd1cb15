#pragma once
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

// One registered field of the focus navigator: its place as a column and row number (numbers
// only order the fields; a larger row lies lower, a larger column further right).
struct TCompNavElement {
  QPointer<QWidget> Control;
  uint32_t Row = 100;
  uint32_t Column = 100;
};

// Lets the arrow keys, Home, End and Enter move the focus between the edit fields of its form
// by their places on screen, like in a spreadsheet, wrapping at the ends of a row or column.
// It sees a field's keys before the field does, as the form's key preview would.
class TCompNav : public QObject {
  Q_OBJECT
 public:
  explicit TCompNav(QObject* owner = nullptr);
  ~TCompNav() override;

  bool AutoSelect() const { return autoSelect_; }
  void SetAutoSelect(bool on);
  bool DebugInfo() const { return debugInfo_; }
  void SetDebugInfo(bool on);

  // The form's key-down handler: key is a virtual-key number, set to 0 when swallowed.
  void OnKeyDown(QObject* sender, uint16_t& key, Qt::KeyboardModifiers shift);

  void AddComponent(QWidget* edit);
  void Relocate(TCompNavElement* e);
  void GetFocusElement();
  TCompNavElement* NearestLeftElement(TCompNavElement* e) const;
  TCompNavElement* NearestRightElement(TCompNavElement* e) const;
  TCompNavElement* NearestUpElement(TCompNavElement* e) const;
  TCompNavElement* NearestDownElement(TCompNavElement* e) const;
  TCompNavElement* HomeElement(TCompNavElement* e) const;
  TCompNavElement* EndElement(TCompNavElement* e) const;
  TCompNavElement* ReturnElement(TCompNavElement* e) const;

  int ElementCount() const { return int(elements_.size()); }
  TCompNavElement* Element(int i) const { return elements_[size_t(i)].get(); }
  TCompNavElement* ElementOf(const QWidget* field) const;
  TCompNavElement* CurrentElement() const { return current_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* Form() const;
  void RemoveAll();

  bool autoSelect_ = false;
  bool debugInfo_ = false;
  std::vector<std::unique_ptr<TCompNavElement>> elements_;
  TCompNavElement* current_ = nullptr;
};
