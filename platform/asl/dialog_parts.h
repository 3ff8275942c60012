// What the requesters' Qt dialogs share: their parent widget and button texts.
#pragma once

#include <QString>
#include <QWidget>
#include <string>

#include "platform/asl/asl_internal.h"

namespace asl::detail {

// The widget of the requester's window (ASLFR_Window), or none.
QWidget* DialogParent(const Settings& s);
// "_OK" -> "&OK": the requester texts mark their keys the Amiga way.
QString ButtonText(const std::string& text);

}  // namespace asl::detail
