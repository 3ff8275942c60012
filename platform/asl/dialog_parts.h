// What the requesters' Qt dialogs share: their parent widget and button texts.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>
#include <string>

#include "platform/asl/asl_internal.h"

namespace asl::detail {

// The widget of the requester's window (ASLFR_Window), or none.
QWidget* DialogParent(const Settings& s);
// "_OK" -> "&OK": the requester texts mark their keys the Amiga way.
QString ButtonText(const std::string& text);
// Where a requester of size goes: centred on around (the asking window, or
// the screen), shrunk to area and moved wholly into it, so its title bar is
// never above the screen's top, even without a window manager to keep it so.
QRect PlacedOver(const QRect& around, QSize size, const QRect& area);
// Places dialog so over its parent's window (else its screen).
void PlaceOverParent(QWidget* dialog);

}  // namespace asl::detail
