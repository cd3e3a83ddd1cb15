/*
 * Builds the welcome dialog: a 750×550 clickable picture above a 20-pixel status bar, centred on
 * the monitor when shown. A click on the picture asks for the welcome phase to end early.
 * BoxFormExists is 1 for as long as the form exists.
 */
#include "app/SplashWindow.h"

#include <QPixmap>
#include <algorithm>
#include <QStatusBar>

#include "app/BoxImage.h"
#include "app/FormScaling.h"
#include "app/ProgramGlobals.h"
#include "app/QuestionBox.h"
#include "operations/WelcomeLogo.h"
#include "ui/main/Quorvex.h"

TWelcomeForm* WelcomeForm = nullptr;

namespace {
constexpr int kStatusBarHeight = 20;
}

TWelcomeForm::TWelcomeForm(QWidget* owner) : QDialog(owner) {
  setObjectName("WelcomeForm");
  setWindowTitle(QStringLiteral("Welcome"));
  // The window is the picture's height plus the status bar strip below it.
  resize(750, 550 + kStatusBarHeight);
  Image1 = new TBoxImage(this, "Image1", 0, 0, 1, QStyle::SP_ComputerIcon);
  Image1->setGeometry(0, 0, 750, 550);
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName("StatusBar1");
  StatusBar1->setSizeGripEnabled(false);
  connect(Image1, &TBoxImage::clicked, this, &TWelcomeForm::Image1Click);
  BoxFormExists = 1;
  FormCreate();
}

TWelcomeForm::~TWelcomeForm() { BoxFormExists = 0; }

void TWelcomeForm::FormCreate() {
  // On a touch UI the form is scaled before the picture is loaded.
  if (TouchUiActive) ScaleForm(this, true, width() * 4, height() * 4, width(), height());
  Image1->setPixmap(QPixmap(QString::fromStdString(WelcomePictureFileName)));
}

void TWelcomeForm::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  // The picture fills the window above its status bar.
  Image1->setGeometry(0, 0, width(), std::max(0, height() - kStatusBarHeight));
  StatusBar1->setGeometry(0, height() - kStatusBarHeight, width(), kStatusBarHeight);
}

void TWelcomeForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Centred horizontally within the monitor starting at MonitorLeft. The vertical position uses no
  // top offset.
  move(MonitorWidth / 2 + MonitorLeft - width() / 2, MonitorHeight / 2 - height() / 2);
}

void TWelcomeForm::Image1Click() { EndWelcomeSoon(); }
