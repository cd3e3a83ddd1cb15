/*
 * Builds the torch-height control's on and off macros as singly linked lists of MacroCommand
 * entries. Their content comes from the ZHK parameters, the data format and whether input 200 is
 * assigned. ListWriter appends entries in call order by keeping a pointer to the last link.
 * BuildThcMacroLists frees both lists first, so calling it again replaces them. FreeThcMacroLists
 * also clears ActiveThcMacro.
 */
#include "run/ThcMacroLists.h"

#include <algorithm>
#include <cstdlib>

#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "job/JobLoadFlags.h"
#include "settings/MacroFiles.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"

MacroCommand* ThcOnMacro = nullptr;
MacroCommand* ThcOffMacro = nullptr;
int32_t ActiveThcMacro = 0;

namespace {
int32_t Param(int n) { return ParamTable[n].value; }

// Deletes every node and leaves head null, so freeing an already empty list does nothing.
void Free(MacroCommand*& head) {
  while (head) {
    MacroCommand* next = head->next;
    delete head;
    head = next;
  }
}

// Appends entries to one list.
class ListWriter {
 public:
  // tail_ points at the link the next entry fills; at first that is head itself. Whatever head
  // held is written over, which is why the builder frees each list before making its writer.
  explicit ListWriter(MacroCommand*& head) : tail_(&head) {}
  // Returns itself so that calls chain: off(36, 116)(47) appends two entries in that order, the
  // second with value 0.
  ListWriter& operator()(int32_t type, int32_t value = 0) {
    auto* c = new MacroCommand;
    c->type = type;
    c->a = value;
    *tail_ = c;
    tail_ = &c->next;
    return *this;
  }

 private:
  MacroCommand** tail_;
};
}  // namespace

void FreeThcMacroLists() {
  ActiveThcMacro = 0;
  Free(ThcOnMacro);
  Free(ThcOffMacro);
}

void BuildThcMacroLists() {
  Free(ThcOnMacro);
  Free(ThcOffMacro);
  const int32_t kind = Param(P::ZHKENA);
  const bool sensor = Param(P::ZHKZOSENA) != 0;
  const int32_t sensorSpeed = Param(P::ZHKZOSMESS), rapid = Param(P::GEZ);
  const int32_t retract = Param(P::ZHKZOSRUECK), cut = Param(P::ZHKZOSSCHNITT);
  // A zero time becomes 1 so that the pierce speed below never divides by zero.
  const int64_t time = Param(P::ZHKOSZEIT) == 0 ? 1 : Param(P::ZHKOSZEIT);
  const bool arcWait = Input200Assigned && !Param(P::ZHKARCGOODIGN);
  // The pierce speed is |retract - cut| * 1000 / time, kept at no less than 100 and no more than
  // rapid. For example, retract 5000, cut 3000 and time 2000 give 1000. The sum is done in 64 bits
  // so the product cannot overflow.
  const int32_t pierce = static_cast<int32_t>(
      std::min<int64_t>(std::max<int64_t>(std::llabs(int64_t{retract} - cut) * 1000 / time, 100), rapid));
  // True for any format but 3 and 6, or when ZHKZKOORDIGNORE is 1. Only the default kind's list
  // consults it.
  const bool zMoves = (DataFormat != 3 && DataFormat != 6) || Param(P::ZHKZKOORDIGNORE) == 1;

  // Kind 3, kinds 4 and 5, and every other kind each get their own off sequence.
  ListWriter off(ThcOffMacro);
  if (kind == 3)
    off(36, 91);
  else if (kind == 4 || kind == 5)
    off(36, 116)(47);
  else
    off(36, 243)(36, 116)(47);

  ListWriter on(ThcOnMacro);
  // Every on list starts with this entry; the kind chooses the rest, and the closing wait entry is
  // added only with arcWait.
  on(30, 10);
  if (kind == 3) {
    if (sensor) on(35, 90)(20, sensorSpeed)(45)(36, 90);
    // With the sensor the first Z step is -(retract - cut), without it -retract; both are followed
    // by the pierce pause, the pierce speed and the rise of retract - cut.
    on(35, 91)(20, rapid)(3, sensor ? -(retract - cut) : -retract)(30, 100)(20, pierce)(3, retract - cut)(30, 50);
    if (arcWait) on(31, 200);
  } else if (kind == 4 || kind == 5) {
    if (sensor) on(20, sensorSpeed)(45);
    on(20, rapid);
    if (sensor)
      on(3, -(retract - cut));
    else
      on(10, Param(P::UZ) - retract);
    on(46)(35, 116)(30, 100)(20, pierce)(3, retract - cut)(30, 50);
    if (arcWait) on(31, 200);
  } else {
    if (sensor) on(20, sensorSpeed)(45);
    on(20, rapid);
    if (sensor)
      on(3, -(retract - cut));
    else if (zMoves)
      on(10, Param(P::UZ) - retract);
    on(35, 243)(35, 116)(30, 100)(20, pierce);
    if (zMoves) on(3, retract - cut);
    on(30, 50);
    // In the default kind the (46) entry is added only after the wait; kinds 4 and 5 always put it
    // before the pierce steps.
    if (arcWait) on(31, 200)(46);
  }
  ProtocolLine("THC Makros erzeugt");
}
