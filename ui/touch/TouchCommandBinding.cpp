// Binds the touch window's command controls to their handlers: each picture of a stack and
// each menu-page button runs the handler its form names, with itself as sender.
#include <QListView>
#include <QPushButton>

#include "components/VarEdit.h"
#include "ui/main/NcListModel.h"
#include "ui/touch/FNewQuorvex.h"
#include "ui/touch/TouchImage.h"

namespace {
using Handler = void (TFNewQuorvex::*)();
using SenderHandler = void (TFNewQuorvex::*)(QObject*);

// Pairs a control's form name with a handler of the touch window that takes no argument.
struct Binding {
  const char* control;
  Handler handler;
};
// Pairs a control's form name with a handler that is handed the clicked picture as its sender.
struct SenderBinding {
  const char* control;
  SenderHandler handler;
};

// Pictures with their highlighted twin (the same name with "Enabled").
const Binding kPictures[] = {
    {"ImageStop", &TFNewQuorvex::StopBtnClick},
    {"ImageStartGezieltFahren", &TFNewQuorvex::StartBtnClick},
    {"ImageStart", &TFNewQuorvex::ImageStartClick},
    {"ImageStartAb", &TFNewQuorvex::ImageStartAbClick},
    {"ImageWerkzeug", &TFNewQuorvex::ImageWerkzeugClick},
    {"ImageParameter", &TFNewQuorvex::ParameterBtnClick},
    {"ImageReferenzButton", &TFNewQuorvex::ImageReferenzButtonClick},
    {"ImageNullFahrenButton", &TFNewQuorvex::ImageNullFahrenButtonClick},
    {"ImageParkButton", &TFNewQuorvex::ImageParkButtonClick},
    {"ImageEdit", &TFNewQuorvex::ImageEditClick},
    {"ImageDateiOeffnen", &TFNewQuorvex::ImageDateiOeffnenClick},
    {"ImageDateiZuletztGeoeffnet", &TFNewQuorvex::ImageDateiZuletztGeoeffnetClick},
    {"ImageProfilLaden", &TFNewQuorvex::ImageProfilLadenClick},
    {"posbtn", &TFNewQuorvex::posbtnClick},
};
// Single pictures.
const Binding kSinglePictures[] = {
    {"ImageNotAus", &TFNewQuorvex::StopBtnClick},
    {"ImageQuorvex", &TFNewQuorvex::StopBtnClick},
    {"bMainNullenXY", &TFNewQuorvex::bNullenXClick},
};
// Bound like kPictures, to the plain picture and its Enabled twin, but the handler gets the
// clicked picture; most entries share b0SetzenXClick.
const SenderBinding kSenderPictures[] = {
    {"ImageStartPause", &TFNewQuorvex::ImageStartPauseClick},   {"b0SetzenManuellXYZ", &TFNewQuorvex::b0SetzenXClick},
    {"b0SetzenManuellXY", &TFNewQuorvex::b0SetzenXClick},      {"b0SetzenManuellX", &TFNewQuorvex::b0SetzenXClick},
    {"b0SetzenManuellY", &TFNewQuorvex::b0SetzenXClick},       {"b0SetzenManuellZ", &TFNewQuorvex::b0SetzenXClick},
    {"b0SetzenManuell4", &TFNewQuorvex::b0SetzenXClick},       {"b0SetzenManuellP", &TFNewQuorvex::b0SetzenXClick},
    {"bMainNullenX", &TFNewQuorvex::b0SetzenXClick},           {"bMainNullenY", &TFNewQuorvex::b0SetzenXClick},
    {"bMainNullenZ", &TFNewQuorvex::b0SetzenXClick},           {"bMainNullen4", &TFNewQuorvex::b0SetzenXClick},
};
// Push buttons; these are connected through their clicked signal instead of a picture's OnClick.
const Binding kButtons[] = {
    {"StartBtn", &TFNewQuorvex::StartBtnClick},
    {"bDateiOeffnen", &TFNewQuorvex::bDateiOeffnenClick},
    {"bZuletztGeoeffnet", &TFNewQuorvex::bZuletztGeoeffnetClick},
    {"bDateiOeffnenOhneParameter", &TFNewQuorvex::bDateiOeffnenOhneParameterClick},
    {"bEditor", &TFNewQuorvex::bEditorClick},
    {"bInstallationsVerzeichnis", &TFNewQuorvex::bInstallationsVerzeichnisClick},
    {"bSignalTest", &TFNewQuorvex::bSignalTestClick},
    {"bLaserGraustufenTest", &TFNewQuorvex::bLaserGraustufenTestClick},
    {"bLaserSchneidTest", &TFNewQuorvex::bLaserSchneidTestClick},
    {"bProfilSichern", &TFNewQuorvex::bProfilSichernClick},
    {"bProfilSichernSelektiv", &TFNewQuorvex::bProfilSichernSelektivClick},
    {"bProfilLaden", &TFNewQuorvex::bProfilLadenClick},
    {"bParameterSichern", &TFNewQuorvex::bParameterSichernClick},
    {"bParameterSichernAls", &TFNewQuorvex::bParameterSichernAlsClick},
    {"bParameterLaden", &TFNewQuorvex::bParameterLadenClick},
    {"bParameterAendern", &TFNewQuorvex::bParameterAendernClick},
    {"bMotorTest", &TFNewQuorvex::bMotorTestClick},
    {"b2DCAM", &TFNewQuorvex::b2DCAMClick},
    {"bSteuerung", &TFNewQuorvex::bSteuerungClick},
    {"bPositionPruefen", &TFNewQuorvex::bPositionPruefenClick},
    {"bAuslieferungszustand", &TFNewQuorvex::bAuslieferungszustandClick},
    {"bDigitalisieren", &TFNewQuorvex::bDigitalisierenClick},
    {"bTeachIn", &TFNewQuorvex::bTeachInClick},
    {"bNeu", &TFNewQuorvex::bNeuClick},
    {"bStart", &TFNewQuorvex::bStartClick},
    {"bStartAb", &TFNewQuorvex::bStartAbClick},
    {"bStartEinzelSchritt", &TFNewQuorvex::bStartEinzelSchrittClick},
    {"bNullpunktXY", &TFNewQuorvex::bNullpunktXYClick},
    {"bParken", &TFNewQuorvex::bParkenClick},
    {"bReferenz", &TFNewQuorvex::bReferenzClick},
    {"bManuellFahren", &TFNewQuorvex::bManuellFahrenClick},
    {"bWerkzeugWaehlen", &TFNewQuorvex::bWerkzeugWaehlenClick},
    {"bIndex", &TFNewQuorvex::bIndexClick},
    {"bHaftung", &TFNewQuorvex::bHaftungClick},
    {"bUeberQuorvex", &TFNewQuorvex::bUeberQuorvexClick},
    {"BitBtn1", &TFNewQuorvex::BitBtn1Click},
};
// All four override buttons run BtnFOMinusClick, each passing itself as the argument.
const char* const kOverrideButtons[] = {"BtnFOPlus", "BtnFOMinus", "BtnSOPlus", "BtnSOMinus"};
}  // namespace

// Also looks up the listing and the edit fields by name and sets them up, so it must run before
// anything that uses LBNCFile, LBNCFileModel, vAktBefehl, VarEdit5 or VarEdit6.
void TFNewQuorvex::BindCommandControls() {
  // When Image finds no picture of that name, it returns null and nothing is bound, so a name in
  // the tables that the form lacks is skipped without error; the sender OnClick passes is dropped.
  auto onPicture = [this](const QString& name, Handler handler) {
    if (TTouchImage* picture = Image(name)) picture->OnClick = [this, handler](QObject*) { (this->*handler)(); };
  };
  for (const Binding& b : kPictures) {
    onPicture(b.control, b.handler);
    // The twin's name is the base name plus "Enabled" ("ImageStop" gives "ImageStopEnabled"), so a
    // click on the plain or the highlighted picture runs the same handler.
    onPicture(QString::fromLatin1(b.control) + "Enabled", b.handler);
  }
  // These have no twin; ImageNotAus and ImageQuorvex both run StopBtnClick.
  for (const Binding& b : kSinglePictures) onPicture(b.control, b.handler);
  // Both names are spelled out here because the lambda must forward the sender, which onPicture
  // would drop.
  for (const SenderBinding& b : kSenderPictures)
    for (const QString& name : {QString::fromLatin1(b.control), QString::fromLatin1(b.control) + "Enabled"})
      if (TTouchImage* picture = Image(name))
        picture->OnClick = [this, handler = b.handler](QObject* sender) { (this->*handler)(sender); };
  // qobject_cast yields null for a missing control or for one that is not a QPushButton, and such
  // controls are skipped; with this as context, Qt drops the connection when the window is
  // destroyed.
  for (const Binding& b : kButtons)
    if (auto* button = qobject_cast<QPushButton*>(Control(b.control)))
      connect(button, &QPushButton::clicked, this, [this, handler = b.handler] { (this->*handler)(); });
  // The lambda captures the button, so the handler is told which of the four was pressed.
  for (const char* name : kOverrideButtons)
    if (auto* button = qobject_cast<QPushButton*>(Control(name)))
      connect(button, &QPushButton::clicked, this, [this, button] { BtnFOMinusClick(button); });
  // As a modal action's backdrop the menu window covers what lies under it.
  pMenueWindow->setAutoFillBackground(true);
  // The listing scrolls by whole lines, so that its scroll position is its top line.
  LBNCFile = qobject_cast<QListView*>(Control("LBNCFile"));
  // Unlike the tables above, these lookups are used without a null check, so the form must hold
  // LBNCFile as a QListView and vAktBefehl as a TVarEdit.
  LBNCFile->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  // With uniform sizes the view takes every row's height from one row instead of measuring each.
  LBNCFile->setUniformItemSizes(true);
  // The listing is read-only; no click or key starts an editor.
  LBNCFile->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The model is given a callback that passes a row index and a text reference on to LBNCFileData.
  LBNCFileModel = new TNcListModel(this, [this](int row, QString& text) { LBNCFileData(row, text); });
  LBNCFile->setModel(LBNCFileModel);
  // The clicked index is ignored; LBNCFileClick is called with no argument.
  connect(LBNCFile, &QListView::clicked, this, [this] { LBNCFileClick(); });
  vAktBefehl = qobject_cast<TVarEdit*>(Control("vAktBefehl"));
  // The current-command field becomes a whole number with no decimals and no sign.
  vAktBefehl->SetTyp(typInteger);
  vAktBefehl->SetNachKommaStellen(0);
  vAktBefehl->SetVorzeichen(false);
  // These two are only fetched here; nothing sets them up.
  VarEdit5 = qobject_cast<TVarEdit*>(Control("VarEdit5"));
  VarEdit6 = qobject_cast<TVarEdit*>(Control("VarEdit6"));
}
