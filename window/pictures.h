// SPDX-License-Identifier: MIT
// The pictures compiled into the program (resources/pictures.qrc).
#pragma once

#include <QIcon>

namespace pikoran {

// The 16 × 16 button pictures, each with a 32 × 32 form for a device pixel
// ratio of 2. Each is drawn on silver; the colour of its bottom-left pixel
// is made transparent so the button face shows through.
QIcon PreviewPicture();      // a sheet under a magnifying glass
QIcon MaintenancePicture();  // a printer under a spanner
QIcon PrintPicture();        // a printer with a printed sheet
QIcon ClosePicture();        // an open door

// The 32 × 32 application icon, fully opaque, with a 64 × 64 form.
QIcon ApplicationIcon();

}  // namespace pikoran
