// SPDX-License-Identifier: MIT
// 印刷設定 without a printer: the paper of saved PDFs (A4, B5 (JIS),
// B4 (JIS), A3, Letter; portrait, as printed sheets are), held for the run.
// With a printer its own set-up dialog chooses the paper instead.
#pragma once

#include <QDialog>
#include <QPageSize>
#include <array>

class QComboBox;
class QDialogButtonBox;
class QLabel;

namespace pikoran {

struct Paper {
  QPageSize::PageSizeId id;
  const char* name;  // as the dialog lists it
};

inline constexpr std::array<Paper, 5> kFilePapers = {{{QPageSize::A4, "A4"},
                                                      {QPageSize::JisB5, "B5 (JIS)"},
                                                      {QPageSize::JisB4, "B4 (JIS)"},
                                                      {QPageSize::A3, "A3"},
                                                      {QPageSize::Letter, "Letter"}}};

class PaperDialog : public QDialog {
  Q_OBJECT

 public:
  // Opens on `current`; `why` says why there is no printer set-up.
  PaperDialog(QWidget* parent, QPageSize::PageSizeId current, const QString& why);

  QPageSize::PageSizeId Choice() const;

  QLabel* Reason = nullptr;
  QComboBox* Papers = nullptr;
  QDialogButtonBox* Buttons = nullptr;
};

}  // namespace pikoran
