// SPDX-License-Identifier: MIT
// The error display: the one place where an error raised by an event
// handler is caught and shown.
//
// Every handler of the window runs through RunHandler (or RunPaintHandler
// for a paint event). An exception thrown by the handler ends it there and
// is shown in one message box: the stop icon, the caption "ピコラン", one OK
// button and the error's message with a full stop appended (see
// ErrorBoxText). The program then goes on with the next event; nothing
// the handler changed before the error is undone. No exception leaves the
// wrapper, so none crosses Qt's event loop.
#pragma once

#include <QString>
#include <functional>
#include <string_view>

class QMessageBox;
class QPainter;

namespace pikoran {

// The application title: the window caption and the caption of error boxes.
inline const QString kApplicationTitle = QStringLiteral("ピコラン");

// Runs `handler`, named `name` for the handler observer below.
void RunHandler(std::string_view name, const std::function<void()>& handler);

// Runs a paint handler drawing with `painter`. On an error the painter is
// ended first and the box is shown from a queued call, after the paint
// event has returned: a modal box must not open inside a paint event.
void RunPaintHandler(std::string_view name, QPainter& painter,
                     const std::function<void()>& handler);

// The box text for an error message (UTF-8): the message with "." appended,
// unless it is empty or its last character is an ASCII character whose code
// is that of "." or lower (a space, "!", ")", "." and the like). A message
// ending in a double-byte character always gets the full stop.
QString ErrorBoxText(std::string_view message);

// Test hooks. An error box hook receives the fully prepared box instead of
// it being shown modally; a handler observer hears the name of every
// handler as it starts, nested runs included. Passing an empty function
// restores the normal behaviour. Both return the hook they replace.
using ErrorBoxHook = std::function<void(QMessageBox&)>;
ErrorBoxHook SetErrorBoxHook(ErrorBoxHook hook);

using HandlerObserver = std::function<void(std::string_view name)>;
HandlerObserver SetHandlerObserver(HandlerObserver observer);

}  // namespace pikoran
