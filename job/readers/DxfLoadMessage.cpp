/*
 * Converts the text to a QString for ShowPlainMessage.
 */
#include "job/readers/DxfLoadMessage.h"

#include "app/ModalForms.h"

void ShowDxfLoadMessage(const std::string& text) { ShowPlainMessage(QString::fromStdString(text)); }
