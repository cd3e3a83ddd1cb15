#pragma once
#include <QObject>
#include <vector>

class QCheckBox;
class TFNewQuorvex;

// How a hover pair swaps its pictures and what holds it back.
enum class HoverKind {
  Plain,         // swap
  Front,         // swap, the shown picture in front
  NeedsEnabled,  // the enter needs the normal picture enabled
  NotRefreshing, // nothing while the side pictures are refreshed
  NotLocked,     // nothing while the graphic buttons are locked
  NotLockedGrey, // as NotLocked, and the grey picture is hidden
  Start,         // nothing while a job runs, unless it waits for Start; in front
  Pause,         // nothing after a pause from the touch window; in front
  Stop,          // nothing after Stop until the run has ended
  ClosedStrip,   // only while its strip is closed
  OpenStrip,     // only while its strip is open
  Switch,        // spindle, coolant, camera: four pictures by the check box
};

struct HoverPair {
  const char* picture;     // the normal picture; for a switch the name without "Aus"/"Ein"
  HoverKind kind;
  const char* highlight;   // nullptr: picture + "Enabled"
};

const std::vector<HoverPair>& TouchHoverPairs();

// Enter on a normal picture and leave on its highlight, for every pair of the table.
class TTouchHover : public QObject {
  Q_OBJECT
 public:
  explicit TTouchHover(TFNewQuorvex& window);
  void Enter(const HoverPair& pair);
  void Leave(const HoverPair& pair);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool Held(const HoverPair& pair) const;
  void Watch(const char* name, const HoverPair* pair, bool enter);
  QCheckBox* SwitchBox(const HoverPair& pair) const;

  TFNewQuorvex& window_;
  struct Watched {
    QObject* object;
    const HoverPair* pair;
    bool enter;
  };
  std::vector<Watched> watched_;
};
