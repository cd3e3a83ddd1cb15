// The pin lists of the signal assistant by connector scheme: the USB models, the PC's
// parallel ports with moved and swapped addresses, the extension controllers with their
// extensions, the pins of the rows and the summaries with their flags.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "app/ThreadedTimer.h"
#include "components/HemisphereButton.h"
#include "operations/ConnectionFacts.h"
#include "operations/SignalAssigned.h"
#include "platform/Clock.h"
#include "tests/ui/params/SignalAssistantFixture.h"
#include "ui/main/Quorvex.h"
#include "ui/params/SignalOutputFlags.h"

namespace {

using PinChoiceLists = SignalAssistantTest;

// Variants 2 to 5 with the USB mark give the USB scheme, and variant 4 does so even without it.
// Variants 2 and 3 without the mark give the PC parallel ports. Variants 0, 1 and 6 give the
// extension connectors, whatever the mark.
TEST(SignalPortSchemes, FollowTheVariantAndTheUsbMark) {
  const struct {
    int32_t variant, usb;
    SignalPortScheme scheme;
  } cases[] = {{2, 1, SignalPortScheme::UsbConnectors},   {3, 1, SignalPortScheme::UsbConnectors},
               {4, 0, SignalPortScheme::UsbConnectors},   {5, 1, SignalPortScheme::UsbConnectors},
               {2, 0, SignalPortScheme::PcParallelPorts}, {3, 0, SignalPortScheme::PcParallelPorts},
               {0, 1, SignalPortScheme::EaConnectors},    {1, 0, SignalPortScheme::EaConnectors},
               {6, 0, SignalPortScheme::EaConnectors}};
  for (const auto& c : cases) {
    ControllerVariant = c.variant;
    ControllerIsUsbType = c.usb;
    EXPECT_EQ(CurrentSignalPortScheme(), c.scheme) << c.variant << "/" << c.usb;
  }
}

// The lists shrink with the model's hardware number and generation. At 49999 generation 0 gives 21
// inputs and 17 outputs, while generation 1 gives 33 outputs. From 50000 up only the LPT1 group
// remains (11/9). The network variant 5 at 60000 keeps 25 outputs. Only the model's own radio is
// both checked and enabled.
TEST_F(PinChoiceLists, UsbModelsGetTheirGroupsAndTheirRadio) {
  const struct {
    int32_t variant, hardware, generation;
    const char* radio;
    int inputs, outputs;  // list entries, "n/a" included
  } cases[] = {
      {2, 49999, 0, "RBUSB", 21, 17},    {3, 49999, 1, "RBUSB2", 21, 33},   {2, 50000, 0, "RBUSBSC", 11, 9},
      {2, 90000, 1, "RBUSB2SC", 11, 9},  {2, 90001, 0, "RBUSB100", 11, 9},  {4, 90001, 3, "RBUSB2100", 11, 9},
      {5, 49999, 0, "RBNET", 21, 33},    {5, 60000, 1, "RBNET", 11, 25},
  };
  for (const auto& c : cases) {
    Connect(c.variant, 1, c.hardware, c.generation);
    const std::string at = std::string(c.radio) + " " + std::to_string(c.hardware);
    EXPECT_EQ(dialog->cbeingang->count(), c.inputs) << at;
    EXPECT_EQ(dialog->cbausgang->count(), c.outputs) << at;
    EXPECT_EQ(dialog->cbeingang->itemText(0), QStringLiteral("n/a"));
    EXPECT_EQ(dialog->cbausgang->itemText(1), QStringLiteral("LPT1 Pin1")) << at;
    for (QRadioButton* r : dialog->Panel17->findChildren<QRadioButton*>()) {
      const bool chosen = r->objectName() == QLatin1String(c.radio);
      EXPECT_EQ(r->isChecked(), chosen) << at << " " << r->objectName().toStdString();
      EXPECT_EQ(r->isEnabled(), chosen) << at << " " << r->objectName().toStdString();
    }
    // The USB models need no typed LPT1 address: the field shows 000, is disabled, and the active
    // ports are the codes 1 and 2.
    EXPECT_EQ(dialog->LPT1Edit->text(), QStringLiteral("000"));
    EXPECT_FALSE(dialog->LPT1Edit->isEnabled());
    EXPECT_FALSE(dialog->RBCPU->isEnabled());
    EXPECT_EQ(ActiveLpt1Port, 1);
    EXPECT_EQ(ActiveLpt2Port, 2);
  }
  // Entry 16 is the last output under generation 0. Generation 1 puts 16 more LPT2 entries after
  // it, from 17 to 32.
  Connect(2, 1, 49999, 0);
  EXPECT_EQ(dialog->cbeingang->itemText(11), QStringLiteral("LPT2 Pin10"));
  EXPECT_EQ(dialog->cbausgang->itemText(16), QStringLiteral("LPT2 Pin17 inv"));
  Connect(2, 1, 49999, 1);
  EXPECT_EQ(dialog->cbausgang->itemText(17), QStringLiteral("LPT2 Pin2"));
  EXPECT_EQ(dialog->cbausgang->itemText(32), QStringLiteral("LPT2 Pin9 inv"));
}

// The network controller without the LPT2 control group lists the data pins right after
// LPT1: a row keeps the pin it sits on, and one the list does not offer still names its pin.
TEST_F(PinChoiceLists, ARowOnAPinTheListLacksNamesItsPinAndSelectsNothing) {
  Wire(Out(3), 3, 0, 1);   // LPT2 Pin2 inv, entry 18, listed at 10
  Wire(Out(7), 2, 0, 1);   // LPT2 Pin1, entry 9: no LPT2 control group here
  Wire(Out(8), 5, 2, 0);   // in no table at all
  Out(8).pinChoice = 40;
  // Row 3 is current before the rebuild, so the list selects that row's pin. It does so by its
  // listed position 10, not its entry number 18.
  dialog->VLEAusgang->setCurrentCell(3, 0);
  Connect(5, 1, 60000, 0);
  EXPECT_EQ(OutValue(3), QStringLiteral("LPT2 Pin2 inv"));
  EXPECT_EQ(Out(3).pinChoice, 18);
  EXPECT_EQ(dialog->cbausgang->currentIndex(), 10);
  EXPECT_EQ(OutValue(7), QStringLiteral("LPT2 Pin1"));
  EXPECT_EQ(Out(7).pinChoice, 9);
  EXPECT_EQ((std::vector<int32_t>{Out(8).port, Out(8).bit, Out(8).pinChoice}), (std::vector<int32_t>{5, 2, 40}));
  // A pin in no table is shown as its hex port code and bit, and its stored fields stay as they
  // are.
  EXPECT_EQ(OutValue(8), QStringLiteral("005h Bit 2"));
  dialog->VLEAusgang->setCurrentCell(7, 0);
  // The list has no LPT2 Pin1, so selecting row 7 and rebuilding selects nothing but keeps the
  // row's port.
  dialog->LPT1EditExit();
  EXPECT_EQ(dialog->cbausgang->currentIndex(), -1);
  EXPECT_EQ(Out(7).port, 2) << "shown is not released";
}

// Both parallel ports get their usual addresses in the table's stored and pending values, and in
// the two address fields.
class ParallelPorts : public PinChoiceLists {
 protected:
  void SetUp() override {
    PinChoiceLists::SetUp();
    ParamTable[P::LPT1PORT].value = ParamTable[P::LPT1PORT].editValue = 0x378;
    ParamTable[P::LPT2PORT].value = ParamTable[P::LPT2PORT].editValue = 0x278;
    dialog->LPT1Edit->setText(QStringLiteral("0378"));
    dialog->LPT2Edit->setText(QStringLiteral("0278"));
  }
};

// The first rebuild on parallel ports maps the USB port codes onto LPT1. Input code 1 becomes
// 0x379 (base + 1) and output code 2 becomes 0x37A (base + 2), each marked for sending. An input
// on code 2 is left alone.
TEST_F(ParallelPorts, TheFirstRebuildMovesTheUsbPortCodesOntoLpt1) {
  Wire(In(1), 1, 6, 0);
  Wire(Out(2), 2, 3, 1);
  Wire(In(3), 2, 7, 1);
  Connect(2, 0, 0, 0);
  EXPECT_EQ(In(1).port, 0x379);
  EXPECT_EQ(Out(2).port, 0x37A);
  EXPECT_EQ(In(3).port, 2) << "an input code 2 is no LPT1 status port";
  EXPECT_EQ(In(1).sendPending, 1);
  EXPECT_EQ(Out(2).sendPending, 1);
  EXPECT_EQ(InValue(1), QStringLiteral("LPT1 Pin10"));
  EXPECT_EQ(OutValue(2), QStringLiteral("LPT1 Pin17"));
  EXPECT_EQ(SignalsChanged, 1);
  EXPECT_EQ(dialog->cbeingang->count(), 21);
  EXPECT_EQ(dialog->cbausgang->count(), 17);
  EXPECT_EQ(dialog->stepport->text(), QStringLiteral("0378"));
  EXPECT_EQ(ParamTable[P::LPT1PORT].editValue, 0x378);
  EXPECT_EQ(AnalogSpindleOutput, 1);
  // Nothing moves on the next rebuild, and nothing is marked for sending.
  SignalsChanged = 0;
  In(1).sendPending = 0;
  dialog->LPT1EditExit();
  EXPECT_EQ(SignalsChanged, 0);
  EXPECT_EQ(In(1).sendPending, 0);
}

TEST_F(ParallelPorts, TheFirstRebuildMarksTheConfigurationEvenWithNothingToMove) {
  Connect(3, 0, 0, 0);
  EXPECT_EQ(SignalsChanged, 1);
}

// Typing LPT2's address into LPT1 moves the old LPT1 address into LPT2, and swaps both pending
// values. Every line's port follows its connector: 0x379 becomes 0x279, and 0x279 becomes 0x379.
// The shown pin names therefore stay the same.
TEST_F(ParallelPorts, TypingTheOtherAddressSwapsThePortsAndEveryLineFollowsItsConnector) {
  Connect(2, 0, 0, 0);
  Wire(In(1), 0x379, 6, 0);
  Wire(Out(2), 0x37A, 0, 1);
  Wire(In(3), 0x279, 7, 1);
  Wire(Out(4), 0x27A, 3, 1);
  dialog->LPT1Edit->setText(QStringLiteral("278"));
  dialog->LPT1EditExit(dialog->LPT1Edit);
  EXPECT_EQ(dialog->LPT2Edit->text(), QStringLiteral("0378"));
  EXPECT_EQ(ParamTable[P::LPT1PORT].editValue, 0x278);
  EXPECT_EQ(ParamTable[P::LPT2PORT].editValue, 0x378);
  EXPECT_EQ(ParamTable[P::LPT1PORT].value, 0x378) << "only OK stores the addresses";
  EXPECT_EQ(In(1).port, 0x279);
  EXPECT_EQ(Out(2).port, 0x27A);
  EXPECT_EQ(In(3).port, 0x379);
  EXPECT_EQ(Out(4).port, 0x37A);
  EXPECT_EQ(InValue(1), QStringLiteral("LPT1 Pin10"));
  EXPECT_EQ(OutValue(2), QStringLiteral("LPT1 Pin1"));
  EXPECT_EQ(InValue(3), QStringLiteral("LPT2 Pin11"));
  EXPECT_EQ(OutValue(4), QStringLiteral("LPT2 Pin17"));
  EXPECT_EQ(PreviousLpt1Port, 0x278);
  EXPECT_EQ(PreviousLpt2Port, 0x378);
}

// The rounds set the PWM mark of output 218 to 0 and then 1. Each round first restores LPT2 and
// rebuilds, so lines can be wired to it. It then clears LPT2: the lists fall to the LPT1 group,
// and the LPT2 lines are released and marked for sending. The LPT1 line on 0x37A stays.
TEST_F(ParallelPorts, ClearingLpt2ReleasesItsLinesAndTheSpindleOutputFollowsThePwmMark) {
  Connect(2, 0, 0, 0);
  for (uint8_t pwm : {0, 1}) {
    SignalAssignedMarks.outputs[218] = pwm;
    dialog->LPT2Edit->setText(QStringLiteral("0278"));
    dialog->LPT1EditExit();
    Wire(In(3), 0x279, 7, 1);
    Wire(Out(4), 0x27A, 3, 1);
    Wire(Out(5), 0x37A, 3, 1);
    In(3).sendPending = Out(4).sendPending = 0;
    dialog->LPT2Edit->setText(QString());
    dialog->LPT1EditExit();
    EXPECT_EQ(dialog->cbeingang->count(), 11);
    EXPECT_EQ(dialog->cbausgang->count(), 9);
    EXPECT_EQ((std::vector<int32_t>{In(3).port, In(3).pinChoice, In(3).sendPending}), (std::vector<int32_t>{0, 0, 1}));
    EXPECT_EQ(Out(4).port, 0);
    EXPECT_EQ(OutValue(4), QStringLiteral("n/a"));
    EXPECT_EQ(Out(5).port, 0x37A);
    EXPECT_EQ(AnalogSpindleOutput, pwm);
  }
}

// Cases: card 5 is kept only at version 0 here, and card 6 at generation 2 needs version 16056
// (16055 falls back to 0). Card 4 is kept. Card 3 stays 3 but checks RBCPU. The LPT2 radios are
// enabled only in the generation 2 cases that keep card 6 or 3.
TEST_F(PinChoiceLists, TheLpt2ExtensionFallsBackWhereBoardOrFirmwareCannotCarryIt) {
  const struct {
    int32_t card, generation, version, expected;
    const char* radio;
    bool lpt2Radios;
  } cases[] = {{5, 0, 16100, 0, "RBCPU", false},     {5, 0, 0, 5, "RBLPT2", false},
               {6, 2, 16056, 6, "RBLPT2BIDI", true}, {6, 2, 16055, 0, "RBCPU", false},
               {5, 1, 17000, 0, "RBCPU", false},     {4, 0, 16100, 4, "RBXQ904517", false},
               {3, 2, 16100, 3, "RBCPU", true}};
  for (const auto& c : cases) {
    ParamTable[P::EAKARTE].value = c.card;
    Connect(0, 0, 0, c.generation, c.version);
    const std::string at = std::to_string(c.card) + "/" + std::to_string(c.generation) + "/" + std::to_string(c.version);
    EXPECT_EQ(ParamTable[P::EAKARTE].value, c.expected) << at;
    EXPECT_TRUE(dialog->findChild<QRadioButton*>(c.radio)->isChecked()) << at;
    EXPECT_EQ(dialog->RBLPT2->isEnabled(), c.lpt2Radios) << at;
    EXPECT_EQ(dialog->RBLPT2BIDI->isEnabled(), c.lpt2Radios) << at;
    EXPECT_TRUE(dialog->RBCPU->isEnabled());
    EXPECT_TRUE(dialog->RBXQ904517->isEnabled());
    EXPECT_FALSE(dialog->LPT1Edit->isEnabled());
  }
}

// Card 0 has just the LPT1 group (11/9). Card 4 adds EA25 inputs and EA15 outputs (43/25). Card 5
// adds LPT2 lines with 31 outputs, and card 6 adds 37 inputs.
TEST_F(PinChoiceLists, EachExtensionListsItsGroups) {
  const struct {
    int32_t card;
    int inputs, outputs;
    std::vector<std::pair<int, const char*>> inputTexts, outputTexts;
  } cases[] = {
      {0, 11, 9, {{10, "LPT1 Pin15 inv"}}, {{8, "LPT1 Pin17 inv"}}},
      {4, 43, 25, {{11, "EA25 Pin14"}, {12, "EA25 Pin14 inv"}, {42, "EA25 Pin3 inv"}}, {{9, "EA15 Pin9"}, {24, "EA15 Pin8 inv"}}},
      {5, 21, 31, {{11, "LPT2 Pin10"}, {20, "LPT2 Pin15 inv"}}, {{9, "LPT2 Pin1"}, {15, "LPT2 Pin2"}, {30, "LPT2 Pin9/14 inv"}}},
      {6, 37, 15, {{21, "LPT2 Pin2"}, {36, "LPT2 Pin9/14 inv"}}, {{14, "LPT2 Pin17 inv"}}},
  };
  for (const auto& c : cases) {
    ParamTable[P::EAKARTE].value = c.card;
    Connect(0, 0, 0, 2, 16056);
    EXPECT_EQ(dialog->cbeingang->count(), c.inputs) << c.card;
    EXPECT_EQ(dialog->cbausgang->count(), c.outputs) << c.card;
    for (const auto& [i, text] : c.inputTexts) EXPECT_EQ(dialog->cbeingang->itemText(i), text) << c.card;
    for (const auto& [i, text] : c.outputTexts) EXPECT_EQ(dialog->cbausgang->itemText(i), text) << c.card;
  }
}

// The board value is left as the fixture set it. Port 769 bit 7 inverted still maps to entry 42,
// and 120 bit 7 to entry 35.
TEST_F(PinChoiceLists, ExtensionPinsAreRecognisedWhicheverExtensionIsChosen) {
  Wire(In(1), 769, 7, 1);  // EA25 Pin3 inv
  Wire(In(2), 1, 6, 0);    // LPT1 Pin10 by the port code 1
  Wire(In(4), 120, 7, 0);  // LPT2 Pin9/14, bidirectional only
  Wire(Out(1), 121, 2, 1); // LPT2 Pin17 inv
  Connect(0, 0, 0, 0);
  EXPECT_EQ(In(1).pinChoice, 42);
  EXPECT_EQ(InValue(1), QStringLiteral("EA25 Pin3 inv"));
  EXPECT_EQ(In(2).pinChoice, 1);
  EXPECT_EQ(InValue(2), QStringLiteral("LPT1 Pin10"));
  EXPECT_EQ(In(4).pinChoice, 35);
  EXPECT_EQ(InValue(4), QStringLiteral("LPT2 Pin9/14"));
  EXPECT_EQ(Out(1).pinChoice, 14);
  EXPECT_EQ(OutValue(1), QStringLiteral("LPT2 Pin17 inv"));
}

// The rows wired are the probe (23), arc good (33), spindle (4), dosing (6) and camera pointer
// (34). Coolant is not wired, so its flag stays 0. The probe flag is cleared first so that the
// rebuild must set it.
TEST_F(PinChoiceLists, TheSummariesNameTheirRowsAndSetTheFlags) {
  Wire(In(23), 1, 6, 0);
  Wire(In(33), 1, 5, 0);
  Wire(Out(4), 1, 0, 1);
  Wire(Out(6), 1, 1, 1);
  Wire(Out(34), 1, 2, 0);
  ProbeInputAvailable = 0;
  Connect(2, 1, 40000, 0);
  EXPECT_EQ(dialog->lTasterText->text(), QStringLiteral("I221 Taster = LPT1 Pin10"));
  EXPECT_EQ(dialog->lWerkzeugTasterText->text(), dialog->lTasterText->text());
  EXPECT_EQ(dialog->lTasterSignalText->text(), dialog->lI221Taster->text());
  EXPECT_EQ(dialog->lArcGoodText->text(), QStringLiteral("I176 Lichtbogen ok = LPT1 Pin12"));
  EXPECT_EQ(dialog->lSpindelEinAus->text(), QStringLiteral("Q242 Spindel = LPT1 Pin1"));
  EXPECT_EQ(dialog->lDosierAusgangText->text(), QStringLiteral("Q213 Dosieren = LPT1 Pin14"));
  EXPECT_EQ(dialog->lLaserAusgangText->text(), dialog->lDosierAusgangText->text());
  EXPECT_EQ(dialog->lDrehzahlPWM->text(), QStringLiteral("Q218 Spindeldrehzahl PWM = n/a"));
  EXPECT_EQ(dialog->lCameraPointerAusgangsText->text(), QStringLiteral("Q215 Kamerapointer = LPT1 Pin16"));
  EXPECT_EQ(dialog->lSpindleDrehzahlErreicht->text(), QStringLiteral("I222 Drehzahl erreicht = n/a"));
  EXPECT_EQ((std::vector<int>{ProbeInputAvailable, ArcGoodInputAssigned, dialog->SpindleOutputAssigned,
                              dialog->CoolantOutputAssigned, DosingOutputAssigned, CameraPointerOutputAssigned}),
            (std::vector<int>{1, 1, 1, 0, 1, 1}));
  // A line whose own text holds "n/a" counts as having no pin.
  TextTable[9][23][0] = "I221 Taster n/a";
  // Rebuilding the summaries reads the line text, so "n/a" in it clears the probe flag.
  dialog->CBEinAusAlleClick();
  EXPECT_EQ(ProbeInputAvailable, 0);
}

// In each round the spindle line is cleared, the lists are rebuilt, and warm-up is expected off.
// Wiring output 4 then turns warm-up on, and the spindle lamp only under USB. The lamp is disabled
// at the start of each round, so the check sees only this rebuild.
TEST_F(PinChoiceLists, TheSpindleLineEnablesTheWarmUpAndWithUsbTheSpindleLamp) {
  qvclock::UseManualClock(1000);
  auto classic = std::make_unique<TQuorvex>();
  classic->SystemTimer->SetEnabled(false);
  for (bool usb : {false, true}) {
    classic->alSpindelSignal->setEnabled(false);
    Wire(Out(4), 0, 0, 0);
    Connect(usb ? 2 : 0, usb ? 1 : 0, 40000, 0);
    EXPECT_FALSE(classic->SpindelWarmlauf->isEnabled());
    Wire(Out(4), usb ? 1 : 890, 0, 1);
    dialog->LPT1EditExit();
    EXPECT_TRUE(classic->SpindelWarmlauf->isEnabled());
    EXPECT_EQ(classic->alSpindelSignal->isEnabled(), usb);
  }
  // The dialog goes first, while the local main window still exists.
  dialog.reset();
}

}  // namespace
