// SPDX-License-Identifier: MIT
#include "window/fmain.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <limits>
#include <string_view>

#include "problem/make_data.h"
#include "problem/number_text.h"
#include "qtcanvas/fonts.h"
#include "qtcanvas/qt_canvas.h"
#include "render/sheet.h"
#include "window/error_display.h"
#include "window/pictures.h"
#include "window/widgets/combo_box.h"
#include "window/widgets/paint_box.h"
#include "window/widgets/radio_group.h"
#include "window/widgets/shape.h"

namespace pikoran {

namespace {

// Client area, laid out at 96 pixels per inch.
constexpr int kClientWidth = 663;
constexpr int kClientHeight = 486;

QString Text(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

template <std::size_t N>
QStringList Texts(const std::array<std::string_view, N>& items) {
  QStringList list;
  for (std::string_view item : items) list << Text(item);
  return list;
}

// A font given by face name and em height in pixels.
QFont Face(const QString& family, int pixelSize) {
  QFont font(family);
  font.setPixelSize(pixelSize);
  return font;
}

void SetTextColor(QWidget* widget, const QColor& color) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, color);
  widget->setPalette(palette);
}

Color ToColor(const QColor& c) {
  return Color{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
               static_cast<std::uint8_t>(c.blue())};
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(kApplicationTitle);
  setWindowIcon(ApplicationIcon());
  setFixedSize(kClientWidth, kClientHeight);
  // Centred on the screen when first shown.
  if (const QScreen* screen = this->screen()) {
    const QRect area = screen->geometry();
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
  }
  QPalette face = palette();
  face.setColor(QPalette::Window, face.color(QPalette::Button));
  setPalette(face);
  setAutoFillBackground(true);
  setFont(Face(kPGothicFace, 15));

  CreateControls();
  RunHandler("FormCreate", [this] { FormCreate(); });
  WireEvents();
  btnPreview->setFocus();
}

TForm1::~TForm1() {
  RunHandler("FormDestroy", [this] { FormDestroy(); });
}

void TForm1::CreateControls() {
  const QFont smallFont = Face(kPGothicFace, 13);

  auto bevel = [this](const char* name, int x, int y, int w, int h) {
    auto* frame = new QFrame(this);
    frame->setObjectName(QLatin1String(name));
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setLineWidth(1);
    frame->setGeometry(x, y, w, h);
    return frame;
  };
  // Labels take the size their text needs.
  auto label = [this](const char* name, int x, int y, std::string_view text, const QFont& font) {
    auto* l = new QLabel(Text(text), this);
    l->setObjectName(QLatin1String(name));
    l->setTextFormat(Qt::PlainText);
    l->setFont(font);
    l->move(x, y);
    l->adjustSize();
    return l;
  };
  auto shape = [this](const char* name, int x, int y, int w, int h, const QColor& color) {
    auto* s = new TShape(this);
    s->setObjectName(QLatin1String(name));
    s->setGeometry(x, y, w, h);
    s->SetBrushColor(color);
    return s;
  };
  auto button = [this](const char* name, int x, int y, int w, int h, std::string_view text,
                       const QFont& font, const QIcon& picture, std::string_view hint) {
    auto* b = new QPushButton(Text(text), this);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(x, y, w, h);
    b->setFont(font);
    b->setIcon(picture);
    b->setIconSize(QSize(16, 16));
    b->setToolTip(Text(hint));
    return b;
  };
  auto radioGroup = [this, &smallFont](const char* name, int x, int y, int w, int h,
                                       std::string_view caption, const QStringList& items,
                                       int columns) {
    auto* g = new TRadioGroup(Text(caption), items, columns, this);
    g->setObjectName(QLatin1String(name));
    g->setFont(smallFont);
    g->setGeometry(x, y, w, h);
    g->SetItemIndex(0);
    return g;
  };
  // List-only drop-downs start with no item selected; FormCreate picks one.
  auto comboBox = [this](const char* name, int x, int y, int w, int h, const QStringList& items) {
    auto* c = new TComboBox(this);
    c->setObjectName(QLatin1String(name));
    c->setGeometry(x, y, w, h);
    c->addItems(items);
    c->setCurrentIndex(-1);
    return c;
  };
  auto edit = [this](const char* name, int x, int y, int w, int h, std::string_view text) {
    auto* e = new QLineEdit(Text(text), this);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(std::numeric_limits<int>::max());
    e->setGeometry(x, y, w, h);
    return e;
  };

  Bevel4 = bevel("Bevel4", 8, 140, 305, 257);
  Bevel3 = bevel("Bevel3", 8, 4, 257, 41);
  Bevel1 = bevel("Bevel1", 320, 15, 337, 457);

  PaintBox1 = new TPaintBox(this);
  PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
  PaintBox1->setGeometry(329, 20, 320, 441);

  Label1 = label("Label1", 32, 204, "時", smallFont);
  Label2 = label("Label2", 112, 204, "分", smallFont);
  Label3 = label("Label3", 32, 180, "時刻の範囲の設定", smallFont);
  Label4 = label("Label4", 16, 8, "ピコラン Ver.1.12", Face(kPGothicFace, 15));
  SetTextColor(Label4, QColor(0x80, 0x00, 0x80));  // clPurple
  Label4->setWordWrap(true);
  Label4->setGeometry(16, 8, 231, Label4->heightForWidth(231));
  Label12 = label("Label12", 451, 0, "ﾌﾟﾚﾋﾞｭｰ画面↓", Face(kMinchoFace, 13));
  SetTextColor(Label12, QColor(0x00, 0x80, 0x80));  // clTeal
  Label6 = label("Label6", 176, 244, "短針の色", smallFont);
  shpShortHand = shape("shpShortHand", 232, 240, 49, 25, Qt::black);
  Label7 = label("Label7", 32, 244, "長針の色", smallFont);
  shpLongHand = shape("shpLongHand", 88, 240, 49, 25, Qt::red);
  Label5 = label("Label5", 8, 92, "問題文", font());
  Label8 = label("Label8", 32, 148, "プリント番号", smallFont);

  btnPreview = button("btnPreview", 8, 404, 89, 33, "プレビュー", smallFont, PreviewPicture(),
                      "印刷イメージを見る");
  btnMaintenance = button("btnMaintenance", 8, 444, 89, 33, "印刷設定", smallFont,
                          MaintenancePicture(), "印刷の設定を変更");
  btnClose =
      button("btnClose", 216, 444, 97, 36, "終了", font(), ClosePicture(), "プログラムを終了");
  btnPrint =
      button("btnPrint", 104, 404, 89, 33, "印刷", smallFont, PrintPicture(), "時計板を印刷");
  btnPrint->setEnabled(false);

  rgHand = radioGroup("rgHand", 24, 276, 153, 57, kHandCaption, Texts(kHandItems), 2);
  rgHand->setToolTip(QStringLiteral("針の有無を指定"));

  cbxHour = comboBox("cbxHour", 48, 204, 57, 23, Texts(kHourItems));
  cbxHour->setMaxVisibleItems(13);
  cbxMinute = comboBox("cbxMinute", 128, 204, 89, 23, Texts(kMinuteItems));

  rgZeroCheck =
      radioGroup("rgZeroCheck", 232, 188, 65, 49, kZeroCheckCaption, Texts(kZeroCheckItems), 1);
  rgAddLine = radioGroup("rgAddLine", 184, 276, 113, 113, kAddLineCaption, Texts(kAddLineItems), 1);
  rgCharacter =
      radioGroup("rgCharacter", 24, 340, 153, 49, kCharacterCaption, Texts(kCharacterItems), 2);

  btnPrintWithAns = button("btnPrintWithAns", 200, 404, 113, 33, "印刷(答えつき)", smallFont,
                           PrintPicture(), "時計板を印刷");
  btnPrintWithAns->setEnabled(false);

  EdtQsentence = edit("EdtQsentence", 8, 108, 305, 23, kQuestionSentences[0]);
  PrnNum = edit("PrnNum", 104, 148, 65, 23, "1");

  // Tab order. Inside a radio group Tab lands on the selected item.
  QList<QWidget*> chain{btnPreview, btnMaintenance, btnClose, btnPrint};
  auto addGroup = [&chain](TRadioGroup* group) {
    for (int i = 0; i < group->Count(); ++i) chain << group->Item(i);
  };
  addGroup(rgHand);
  chain << cbxHour << cbxMinute;
  addGroup(rgZeroCheck);
  addGroup(rgAddLine);
  addGroup(rgCharacter);
  chain << btnPrintWithAns << EdtQsentence << PrnNum;
  for (qsizetype i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
}

void TForm1::WireEvents() {
  // Each event runs its handler through the error display.
  auto handler = [this](const char* name, void (TForm1::*method)()) {
    return [this, name, method] { RunHandler(name, [this, method] { (this->*method)(); }); };
  };
  connect(btnPreview, &QPushButton::clicked, this,
          handler("btnPreviewClick", &TForm1::btnPreviewClick));
  connect(btnPrint, &QPushButton::clicked, this, handler("btnPrintClick", &TForm1::btnPrintClick));
  connect(btnPrintWithAns, &QPushButton::clicked, this,
          handler("btnPrintWithAnsClick", &TForm1::btnPrintWithAnsClick));
  connect(btnMaintenance, &QPushButton::clicked, this,
          handler("btnMaintenanceClick", &TForm1::btnMaintenanceClick));
  connect(shpLongHand, &TShape::OnMouseDown, this,
          handler("shpLongHandMouseDown", &TForm1::shpLongHandMouseDown));
  connect(shpShortHand, &TShape::OnMouseDown, this,
          handler("shpShortHandMouseDown", &TForm1::shpShortHandMouseDown));
  connect(cbxHour, &QComboBox::activated, this, handler("cbxHourChange", &TForm1::cbxHourChange));
  connect(cbxMinute, &QComboBox::activated, this,
          handler("cbxMinuteChange", &TForm1::cbxMinuteChange));
  connect(rgZeroCheck, &TRadioGroup::OnClick, this,
          handler("rgZeroCheckClick", &TForm1::rgZeroCheckClick));
  connect(rgHand, &TRadioGroup::OnClick, this, handler("rgHandClick", &TForm1::rgHandClick));
  PaintBox1->SetOnPaint([this](QPainter& canvas) {
    RunPaintHandler("PaintBox1Paint", canvas, [this, &canvas] { PaintBox1Paint(canvas); });
  });
  // The drawing's inputs that a control holds: the preview follows them.
  // (The hand colours and PrintNo change in handlers, which say so.)
  for (TRadioGroup* group : {rgHand, rgAddLine}) {
    connect(group, &TRadioGroup::OnClick, this, &TForm1::PreviewInputChanged);
  }
  connect(EdtQsentence, &QLineEdit::textChanged, this, &TForm1::PreviewInputChanged);
  // The stock close button: closing the main window ends the program.
  connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
}

WorksheetOptions TForm1::Options() const {
  WorksheetOptions options;
  options.HourIndex = cbxHour->currentIndex();
  options.MinuteIndex = cbxMinute->currentIndex();
  options.ZeroCheckIndex = rgZeroCheck->ItemIndex();
  options.HandIndex = rgHand->ItemIndex();
  options.AddLineIndex = rgAddLine->ItemIndex();
  options.CharacterIndex = rgCharacter->ItemIndex();
  options.LongHandColor = ToColor(shpLongHand->BrushColor());
  options.ShortHandColor = ToColor(shpShortHand->BrushColor());
  options.Qsentence = EdtQsentence->text().toStdString();
  return options;
}

void TForm1::FormCreate() {
  PrintNo = StrToInt(PrnNum->text().toStdString());
  Lists = std::make_unique<ProblemSet>();
  RandomGen = std::make_unique<SeededRandom>(ClockSeed());
  cbxHour->setCurrentIndex(0);
  cbxMinute->setCurrentIndex(0);
}

void TForm1::FormDestroy() { Lists.reset(); }

// Hour rule: a fixed hour goes only with "任意間隔" (or "５分間隔", which the
// minute rule allows).
void TForm1::cbxHourChange() {
  if (cbxHour->currentIndex() != 0) cbxMinute->setCurrentIndex(0);
}

// Minute rule, in two steps: "任意間隔" and "０分間隔" allow minute 0; every
// interval but "任意間隔" and "５分間隔" goes only with any hour.
void TForm1::cbxMinuteChange() {
  const int minute = cbxMinute->currentIndex();
  if (minute == 0 || minute == 1) rgZeroCheck->SetItemIndex(0);
  if (minute == 1 || (minute >= 3 && minute <= 6)) cbxHour->setCurrentIndex(0);
}

// Zero-minute rule: with "任意間隔" or "０分間隔" minute 0 stays allowed.
void TForm1::rgZeroCheckClick() {
  const int minute = cbxMinute->currentIndex();
  if (minute == 0 || minute == 1) rgZeroCheck->SetItemIndex(0);
}

// Question sentence rule: the sentence that fits the hands shown.
void TForm1::rgHandClick() {
  const int hand = rgHand->ItemIndex();
  if (hand >= 0 && hand < static_cast<int>(kQuestionSentences.size())) {
    EdtQsentence->setText(Text(kQuestionSentences[static_cast<std::size_t>(hand)]));
  }
}

// Preview: a new problem set, drawn on the preview sheet before the print
// buttons (which tell the repaint that a set exists) are enabled, so that a
// drawing error ends the command with the buttons as they were.
void TForm1::btnPreviewClick() {
  MakeData(Options(), *RandomGen, *Lists);
  DrawPreviewSheet();
  btnPrint->setEnabled(true);
  btnPrintWithAns->setEnabled(true);
  PaintBox1->repaint();
}

// Repaint: the current set with the options of this moment, once a
// Preview has made one. The sheet is drawn again only when an input of the
// drawing or the device pixel ratio changed since it was last drawn.
void TForm1::PaintBox1Paint(QPainter& canvas) {
  if (!btnPrint->isEnabled()) return;
  if (previewStale_ || previewSheet_.devicePixelRatio() != PaintBox1->devicePixelRatioF()) {
    DrawPreviewSheet();
  }
  canvas.drawImage(QPoint(0, 0), previewSheet_);
}

void TForm1::DrawPreviewSheet() {
  // At a device pixel ratio above 1 the sheet is laid out for the device's
  // pixels, as a printer page is, rather than drawn at 320 × 441 and
  // magnified.
  const qreal ratio = PaintBox1->devicePixelRatioF();
  const int width = qRound(PaintBox1->width() * ratio);
  const int height = qRound(PaintBox1->height() * ratio);
  if (previewSheet_.size() != QSize(width, height)) {
    previewSheet_ = QImage(width, height, QImage::Format_RGB32);
  }
  previewSheet_.setDevicePixelRatio(1);
  previewSheet_.fill(palette().color(QPalette::Window));
  previewStale_ = true;
  {
    QPainter painter(&previewSheet_);
    QtCanvas surface(painter, &previewTexts_);
    const WorksheetOptions options = Options();
    MakePrint(surface, width, height, 0,
              SheetInputs{options, *Lists, PrintNo, PaintBox1->width(), PaintBox1->height()});
  }
  previewSheet_.setDevicePixelRatio(ratio);
  previewStale_ = false;
}

void TForm1::PreviewInputChanged() {
  previewStale_ = true;
  if (btnPrint->isEnabled()) PaintBox1->update();
}

Printer& TForm1::ThePrinter() {
  if (!PrinterObj) PrinterObj = MakeSystemPrinter();
  return *PrinterObj;
}

void TForm1::PrintSheet(Printer& printer, int width, int height, int kind) {
  printer.SetTitle(QStringLiteral("ﾋﾟｺﾗﾝ"));
  printer.BeginDoc();
  try {
    const WorksheetOptions options = Options();
    MakePrint(printer.PageCanvas(), width, height, kind,
              SheetInputs{options, *Lists, PrintNo, PaintBox1->width(), PaintBox1->height()});
    printer.EndDoc();
  } catch (...) {
    printer.Abort();
    throw;
  }
}

void TForm1::AdvancePrintNo() {
  PrintNo = WrappingIncrement(PrintNo);
  PreviewInputChanged();
  PrnNum->setText(QString::fromStdString(IntToStr(PrintNo)));
}

// Print: the sheet number from PrnNum, then the problem sheet.
void TForm1::btnPrintClick() {
  PrintNo = StrToInt(PrnNum->text().toStdString());
  PreviewInputChanged();
  Printer& p = ThePrinter();
  p.SetPortrait();
  const int height = p.PageHeight();
  const int width = p.PageWidth();
  PrintSheet(p, width, height, 0);
  AdvancePrintNo();
}

// Print with answers: the problem sheet and the answer sheet as two jobs,
// both with the current PrintNo (PrnNum is not read).
void TForm1::btnPrintWithAnsClick() {
  Printer& p = ThePrinter();
  p.SetPortrait();
  const int height = p.PageHeight();
  const int width = p.PageWidth();
  PrintSheet(p, width, height, 0);
  PrintSheet(p, width, height, 1);
  AdvancePrintNo();
}

void TForm1::btnMaintenanceClick() { ThePrinter().Setup(this); }

void TForm1::PickHandColor(TShape& swatch) {
  if (!cdlgHand) cdlgHand = MakeSystemColorDialog();
  if (!cdlgHand->Execute(this)) return;
  const Color c = cdlgHand->Chosen();
  swatch.SetBrushColor(QColor(c.r, c.g, c.b));
  PreviewInputChanged();
}

void TForm1::shpLongHandMouseDown() { PickHandColor(*shpLongHand); }

void TForm1::shpShortHandMouseDown() { PickHandColor(*shpShortHand); }

}  // namespace pikoran
