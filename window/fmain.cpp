// SPDX-License-Identifier: MIT
#include "window/fmain.h"

#include <QAction>
#include <QActionGroup>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <limits>
#include <string_view>

#include "output/output_files.h"
#include "output/page_writers.h"
#include "output/progress.h"
#include "problem/elapsed.h"
#include "problem/number_text.h"
#include "qtcanvas/fonts.h"
#include "qtcanvas/qt_canvas.h"
#include "render/sheet.h"
#include "window/about_box.h"
#include "window/calc_dialog.h"
#include "window/digital_dialog.h"
#include "window/story_dialog.h"
#include "window/duration_dialog.h"
#include "window/elapsed_dialog.h"
#include "window/error_display.h"
#include "window/help_window.h"
#include "window/large_preview.h"
#include "window/paper_dialog.h"
#include "window/pictures.h"
#include "window/printing/print_server.h"
#include "window/progress_box.h"
#include "window/saved_notice.h"
#include "window/widgets/bit_btn.h"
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

// A font given by face name and em height in pixels, naming the family
// installed for the face.
QFont Face(const QString& face, int pixelSize) {
  QFont font(InstalledFamily(face));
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

QString Number(std::int32_t n) { return QString::fromStdString(IntToStr(n)); }

constexpr auto kJobTitle = "ﾋﾟｺﾗﾝ";

// Printing without a printer: where the sheets can go instead.
constexpr auto kNoPrinterWayOut = "プリンタがありません。ファイル → PDFに保存 で PDF を作れます";
constexpr auto kNoServerWayOut = "印刷サーバーに接続できません。ファイル → PDFに保存 で PDF を作れます";

// The printer in portrait, the first step of every print; without any
// printer, the message says what to do instead.
// Why there is no printer to print on, said beside what is offered
// instead; none for any other trouble.
std::optional<QString> NoPrinterReason(const Error& e) {
  const std::string_view message = e.what();
  if (message == kNoPrinterMessage) return QStringLiteral("プリンタがありません");
  if (message == kNoServerMessage) return QString::fromUtf8(kNoServerMessage);
  return std::nullopt;
}

void Portrait(Printer& printer) {
  try {
    printer.SetPortrait();
  } catch (const Error& e) {
    const std::string_view message = e.what();
    if (message == kNoPrinterMessage) throw Error(kNoPrinterWayOut);
    if (message == kNoServerMessage) throw Error(kNoServerWayOut);
    throw;
  }
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(kApplicationTitle);
  setWindowIcon(ApplicationIcon());
  QPalette face = palette();
  face.setColor(QPalette::Window, face.color(QPalette::Button));
  setPalette(face);
  setFont(Face(kPGothicFace, 15));

  // The client area: the window of the original design, face colour and all.
  ClientArea = new QWidget(this);
  ClientArea->setObjectName(QStringLiteral("ClientArea"));
  ClientArea->setFixedSize(kClientWidth, kClientHeight);
  ClientArea->setAutoFillBackground(true);
  ClientScroll = new QScrollArea(this);
  ClientScroll->setObjectName(QStringLiteral("ClientScroll"));
  ClientScroll->setFrameShape(QFrame::NoFrame);
  ClientScroll->setFocusPolicy(Qt::NoFocus);
  ClientScroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  ClientScroll->setWidget(ClientArea);
  setCentralWidget(ClientScroll);

  CreateControls();
  CreateMenus();
  FitToScreen();
  RunHandler("FormCreate", [this] { FormCreate(); });
  WireEvents();
  btnPreview->setFocus();
}

namespace {

// The window manager's frame around a window not shown yet: a title bar
// and thin borders, generously; none where there is no window manager.
QMargins ExpectedFrame() {
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) return {};
  return {8, 40, 8, 8};
}

}  // namespace

void TForm1::FitToScreen() {
  const QSize whole(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
  const QScreen* screen = this->screen();
  if (screen == nullptr) {
    setFixedSize(whole);
    return;
  }
  QMargins frame = ExpectedFrame();
  if (isVisible()) {
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    const QMargins known(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    if (!known.isNull()) {
      frame = known;
    } else if (!frame.isNull() && frameWaits_ < 10) {
      // The window manager has not framed the window yet: look again.
      ++frameWaits_;
      QTimer::singleShot(100, this, [this] { FitToScreen(); });
    }
  }
  const QRect area = screen->availableGeometry();
  const QSize room = area.size().shrunkBy(frame);
  if (room.width() >= whole.width() && room.height() >= whole.height()) {
    setFixedSize(whole);
  } else {
    // Too small a screen: the window fits it and may grow to its whole
    // size, the client area scrolling to every control. A scroll bar one
    // way takes room the other way: only where room is short both ways
    // are there two.
    const int bar = ClientScroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    QSize largest = whole;
    if (room.height() < whole.height()) largest.rwidth() += bar;
    if (room.width() < whole.width()) largest.rheight() += bar;
    setMinimumSize(whole.boundedTo(QSize(240, 180)));
    setMaximumSize(largest);
    resize(largest.boundedTo(room));
  }
  QRect outer(QPoint(), size().grownBy(frame));
  outer.moveCenter(area.center());
  outer.moveLeft(std::max(outer.left(), area.left()));
  outer.moveTop(std::max(outer.top(), area.top()));
  move(outer.topLeft());
}

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (event->spontaneous() || placedOnShow_) return;
  placedOnShow_ = true;
  QTimer::singleShot(0, this, [this] { FitToScreen(); });
}

TForm1::~TForm1() {
  RunHandler("FormDestroy", [this] { FormDestroy(); });
}

void TForm1::CreateControls() {
  const QFont smallFont = Face(kPGothicFace, 13);

  auto bevel = [area = ClientArea](const char* name, int x, int y, int w, int h) {
    auto* frame = new QFrame(area);
    frame->setObjectName(QLatin1String(name));
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setLineWidth(1);
    frame->setGeometry(x, y, w, h);
    return frame;
  };
  // Labels take the size their text needs.
  auto label = [area = ClientArea](const char* name, int x, int y, std::string_view text,
                                   const QFont& font) {
    auto* l = new QLabel(Text(text), area);
    l->setObjectName(QLatin1String(name));
    l->setTextFormat(Qt::PlainText);
    l->setFont(font);
    l->move(x, y);
    l->adjustSize();
    return l;
  };
  auto shape = [area = ClientArea](const char* name, int x, int y, int w, int h,
                                   const QColor& color) {
    auto* s = new TShape(area);
    s->setObjectName(QLatin1String(name));
    s->setGeometry(x, y, w, h);
    s->SetBrushColor(color);
    return s;
  };
  auto button = [area = ClientArea](const char* name, int x, int y, int w, int h,
                                    std::string_view text, const QFont& font, const QIcon& picture,
                                    std::string_view hint) {
    auto* b = new TBitBtn(Text(text), area);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(x, y, w, h);
    b->setFont(font);
    b->setIcon(picture);
    b->setIconSize(QSize(16, 16));
    b->setToolTip(Text(hint));
    return b;
  };
  auto radioGroup = [area = ClientArea, &smallFont](const char* name, int x, int y, int w, int h,
                                                    std::string_view caption,
                                                    const QStringList& items, int columns) {
    auto* g = new TRadioGroup(Text(caption), items, columns, area);
    g->setObjectName(QLatin1String(name));
    g->setFont(smallFont);
    g->setGeometry(x, y, w, h);
    g->SetItemIndex(0);
    return g;
  };
  // List-only drop-downs start with no item selected; FormCreate picks one.
  auto comboBox = [area = ClientArea](const char* name, int x, int y, int w, int h,
                                      const QStringList& items) {
    auto* c = new TComboBox(area);
    c->setObjectName(QLatin1String(name));
    c->setGeometry(x, y, w, h);
    c->addItems(items);
    c->setCurrentIndex(-1);
    return c;
  };
  // The text goes in once the field has its font: given to the constructor,
  // it would be laid out in the application's default font first.
  auto edit = [area = ClientArea](const char* name, int x, int y, int w, int h,
                                  std::string_view text) {
    auto* e = new QLineEdit(area);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(std::numeric_limits<int>::max());
    e->setGeometry(x, y, w, h);
    e->setText(Text(text));
    return e;
  };

  Bevel4 = bevel("Bevel4", 8, 140, 305, 257);
  Bevel3 = bevel("Bevel3", 8, 4, 257, 41);
  Bevel1 = bevel("Bevel1", 320, 15, 337, 457);

  PaintBox1 = new TPaintBox(ClientArea);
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
  // A sheet number: the input method is asked for plain digits, so that a
  // Japanese one does not write full-width ones here.
  PrnNum->setInputMethodHints(Qt::ImhFormattedNumbersOnly | Qt::ImhNoPredictiveText);

  // Names for screen readers: each control is named by the label that
  // stands beside it (a drop-down list would otherwise be named by the item
  // it shows), the buttons and groups by their captions.
  const std::pair<QWidget*, QLabel*> labelled[] = {
      {cbxHour, Label1}, {cbxMinute, Label2},   {EdtQsentence, Label5},
      {PrnNum, Label8},  {shpLongHand, Label7}, {shpShortHand, Label6},
  };
  for (const auto& [control, caption] : labelled) {
    control->setAccessibleName(caption->text());
    caption->setBuddy(control);
  }
  PaintBox1->setAccessibleName(Label12->text().remove(QChar(0x2193)));
  for (QPushButton* b : {btnPreview, btnMaintenance, btnClose, btnPrint, btnPrintWithAns}) {
    b->setAccessibleName(b->text());
  }
  for (TRadioGroup* g : {rgHand, rgZeroCheck, rgAddLine, rgCharacter}) {
    g->setAccessibleName(g->title());
  }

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

void TForm1::CreateMenus() {
  const QFont menuFont = Face(kPGothicFace, 13);
  menuBar()->setFont(menuFont);
  auto menu = [this, &menuFont](const char* name, const char* title) {
    QMenu* m = menuBar()->addMenu(QString::fromUtf8(title));
    m->setObjectName(QLatin1String(name));
    m->setFont(menuFont);
    return m;
  };
  auto item = [](QMenu* m, const char* name, const char* text, const char* shortcut = nullptr) {
    QAction* a = m->addAction(QString::fromUtf8(text));
    a->setObjectName(QLatin1String(name));
    if (shortcut != nullptr) a->setShortcut(QKeySequence(QLatin1String(shortcut)));
    return a;
  };

  mnuFile = menu("mnuFile", "ファイル(&F)");
  mnuSavePdf = item(mnuFile, "mnuSavePdf", "PDFに保存(&S)…", "Ctrl+S");
  mnuSavePdfWithAns =
      item(mnuFile, "mnuSavePdfWithAns", "PDFに保存(答えつき)(&D)…", "Ctrl+Shift+S");
  mnuClassSet = item(mnuFile, "mnuClassSet", "まとめて作る(&M)…");
  mnuFile->addSeparator();
  mnuPrint = item(mnuFile, "mnuPrint", "印刷(&P)", "Ctrl+P");
  mnuPrintWithAns = item(mnuFile, "mnuPrintWithAns", "印刷(答えつき)(&A)");
  mnuPrintCopies = item(mnuFile, "mnuPrintCopies", "部数を指定して印刷(&C)…", "Ctrl+Shift+P");
  mnuMaintenance = item(mnuFile, "mnuMaintenance", "印刷設定(&U)…");
  mnuFile->addSeparator();
  mnuClose = item(mnuFile, "mnuClose", "終了(&X)", "Ctrl+Q");
  // As buttons of the large preview they show without mnemonics.
  mnuSavePdf->setIconText(QStringLiteral("PDFに保存…"));
  mnuSavePdfWithAns->setIconText(QStringLiteral("PDFに保存(答えつき)…"));
  mnuPrint->setIconText(QStringLiteral("印刷"));
  mnuPrintWithAns->setIconText(QStringLiteral("印刷(答えつき)"));

  mnuView = menu("mnuView", "表示(&V)");
  mnuLargePreview = item(mnuView, "mnuLargePreview", "印刷プレビュー(&V)…");

  mnuProblem = menu("mnuProblem", "問題(&Q)");
  mnuClockCount = mnuProblem->addMenu(QStringLiteral("時計の数"));
  mnuClockCount->setObjectName(QStringLiteral("mnuClockCount"));
  mnuClockCount->setFont(menuFont);
  ClockCounts = new QActionGroup(this);
  ClockCounts->setExclusive(true);
  auto count = [this, &item](const char* name, const char* text, Layout layout) {
    QAction* a = item(mnuClockCount, name, text);
    a->setCheckable(true);
    a->setData(QPoint(layout.columns, layout.rows));
    ClockCounts->addAction(a);
    return a;
  };
  mnuClocks9 = count("mnuClocks9", "9こ", Layout{3, 3});
  mnuClocks6 = count("mnuClocks6", "6こ", Layout{2, 3});
  mnuClocks4 = count("mnuClocks4", "4こ", Layout{2, 2});
  mnuClocks9->setChecked(true);
  mnuElapsed = item(mnuProblem, "mnuElapsed", "時こくと時間(&E)…");
  mnuElapsed->setCheckable(true);
  mnuDuration = item(mnuProblem, "mnuDuration", "時間の長さ(&D)…");
  mnuDuration->setCheckable(true);
  mnuCalc = item(mnuProblem, "mnuCalc", "時間の計算(&K)…");
  mnuCalc->setCheckable(true);
  mnuDigital = item(mnuProblem, "mnuDigital", "デジタル時計(&G)…");
  mnuDigital->setCheckable(true);
  mnuStory = item(mnuProblem, "mnuStory", "文章題(&W)…");
  mnuStory->setCheckable(true);
  mnuProblem->addSeparator();
  mnuHalf = item(mnuProblem, "mnuHalf", "30分を「半」と書く(&H)");
  mnuHalf->setCheckable(true);
  mnuBigFrames = item(mnuProblem, "mnuBigFrames", "大きな字(4こ)(&B)");
  mnuBigFrames->setCheckable(true);

  mnuColor = menu("mnuColor", "色(&C)");
  mnuLongHandColor = item(mnuColor, "mnuLongHandColor", "長針の色(&L)…");
  mnuShortHandColor = item(mnuColor, "mnuShortHandColor", "短針の色(&S)…");

  mnuHelp = menu("mnuHelp", "ヘルプ(&H)");
  mnuHelpGuide = item(mnuHelp, "mnuHelpGuide", "使い方(&H)", "F1");
  mnuAbout = item(mnuHelp, "mnuAbout", "ピコランについて(&A)…");

  // What an item does, where its name alone does not say it: shown as the
  // pointer rests on the item.
  const std::pair<QAction*, const char*> hints[] = {
      {mnuSavePdf, "プレビューのプリントをPDFファイルに保存します（プリンタがなくても使えます）"},
      {mnuSavePdfWithAns, "問題と答えのプリントを、2ページのPDFファイルに保存します"},
      {mnuClassSet, "1枚ごとに時こくのちがうプリントを、人数分まとめて印刷またはPDFにします"},
      {mnuMaintenance, "プリンタと用紙を選びます"},
      {mnuElapsed, "「25分後」のように、時計の時こくから後や前の時こくを問うプリントにします"},
      {mnuDuration, "はじめとおわりの2つの時計の間の時間の長さを問うプリントにします"},
      {mnuCalc,
       "「80分 = □時間□分」「40分 ＋ 30分」のような、時計を使わない時間の計算のプリントにします"},
      {mnuStory,
       "「8時10分に 家を 出ました。…」のような、時こくと時間の 文章題の プリントにします"},
      {mnuHalf, "答えの「3時30分」を「3時半」と書きます（時間の長さのプリントにはありません）"},
      {mnuBigFrames, "時計が4このとき、答えを書くわくを高さ15mmにします"},
      {mnuDigital, "時計とデジタル時計を読みかえるプリントにします（24時間制もえらべます）"},
      {mnuHelpGuide, "ピコランの使い方を、絵といっしょに説明します"},
  };
  for (const auto& [action, hint] : hints) action->setToolTip(QString::fromUtf8(hint));
  for (QMenu* m : {mnuFile, mnuProblem, mnuHelp}) m->setToolTipsVisible(true);

  // Like the print buttons, what needs a problem set waits for a Preview.
  for (QAction* a : {mnuPrint, mnuPrintWithAns, mnuPrintCopies, mnuSavePdf, mnuSavePdfWithAns,
                     mnuLargePreview}) {
    a->setEnabled(false);
  }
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
  connect(rgCharacter, &TRadioGroup::OnClick, this,
          handler("rgCharacterClick", &TForm1::rgCharacterClick));
  connect(PaintBox1, &TPaintBox::OnDblClick, this,
          handler("PaintBox1DblClick", &TForm1::PaintBox1DblClick));

  // The menu: new commands, and the buttons' and swatches' own.
  const std::pair<QAction*, std::pair<const char*, void (TForm1::*)()>> items[] = {
      {mnuSavePdf, {"mnuSavePdfClick", &TForm1::mnuSavePdfClick}},
      {mnuSavePdfWithAns, {"mnuSavePdfWithAnsClick", &TForm1::mnuSavePdfWithAnsClick}},
      {mnuClassSet, {"mnuClassSetClick", &TForm1::mnuClassSetClick}},
      {mnuPrint, {"btnPrintClick", &TForm1::btnPrintClick}},
      {mnuPrintWithAns, {"btnPrintWithAnsClick", &TForm1::btnPrintWithAnsClick}},
      {mnuPrintCopies, {"mnuPrintCopiesClick", &TForm1::mnuPrintCopiesClick}},
      {mnuMaintenance, {"btnMaintenanceClick", &TForm1::btnMaintenanceClick}},
      {mnuLargePreview, {"mnuLargePreviewClick", &TForm1::mnuLargePreviewClick}},
      {mnuElapsed, {"mnuElapsedClick", &TForm1::mnuElapsedClick}},
      {mnuDuration, {"mnuDurationClick", &TForm1::mnuDurationClick}},
      {mnuCalc, {"mnuCalcClick", &TForm1::mnuCalcClick}},
      {mnuStory, {"mnuStoryClick", &TForm1::mnuStoryClick}},
      {mnuHalf, {"mnuHalfClick", &TForm1::mnuHalfClick}},
      {mnuBigFrames, {"mnuBigFramesClick", &TForm1::mnuBigFramesClick}},
      {mnuDigital, {"mnuDigitalClick", &TForm1::mnuDigitalClick}},
      {mnuLongHandColor, {"shpLongHandMouseDown", &TForm1::shpLongHandMouseDown}},
      {mnuShortHandColor, {"shpShortHandMouseDown", &TForm1::shpShortHandMouseDown}},
      {mnuHelpGuide, {"mnuHelpClick", &TForm1::mnuHelpClick}},
      {mnuAbout, {"mnuAboutClick", &TForm1::mnuAboutClick}},
  };
  for (const auto& [action, run] : items) {
    connect(action, &QAction::triggered, this, handler(run.first, run.second));
  }
  connect(mnuClose, &QAction::triggered, this, &QWidget::close);
  // A number of clocks chosen shows at once, on a new sheet, as a Preview
  // would make it; before the first Preview it waits for that.
  connect(ClockCounts, &QActionGroup::triggered, this, [this] {
    if (btnPrint->isEnabled()) RunHandler("btnPreviewClick", [this] { btnPreviewClick(); });
  });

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

WorksheetOptions TForm1::DrawingOptions() const {
  // The child reads the given times and writes the one after or before
  // them, or the span between two.
  return pikoran::DrawingOptions(Plan());
}

NumberedSheet TForm1::CurrentSheet() const {
  NumberedSheet sheet = Shown;
  sheet.number = PrintNo;
  return sheet;
}

SheetPlan TForm1::Plan() const {
  SheetPlan plan = typeChosen_;
  plan.options = Options();
  // Digital-clock sheets have their own six clocks, whatever 時計の数 says;
  // word problems have no clocks to count.
  plan.layout = plan.digital != DigitalMode::Off ? kDigitalLayout
                : plan.story.On()                ? Layout{}
                                                 : ChosenLayout();
  plan.forms = FormsOf(plan);
  // 大きな字 applies to four clocks, which duration sheets do not have.
  plan.bigFrames = mnuBigFrames->isChecked() && plan.layout == Layout{2, 2} &&
                   (plan.Type() == SheetType::Reading || plan.Type() == SheetType::Elapsed);
  return plan;
}

// The answer forms of a sheet of `plan`'s type: 何時半 as mnuHalf says,
// where times are written (not on duration sheets); 正午 as 時こくと時間
// said, on elapsed-time sheets of the day.
AnswerForms TForm1::FormsOf(const SheetPlan& plan) const {
  AnswerForms forms;
  const bool times = plan.Type() == SheetType::Reading || plan.Type() == SheetType::Elapsed;
  forms.half = mnuHalf->isChecked() && times;
  forms.noon = typeChosen_.forms.noon && plan.Type() == SheetType::Elapsed && plan.ampm;
  return forms;
}

Layout TForm1::ChosenLayout() const {
  const QAction* chosen = ClockCounts->checkedAction();
  if (chosen == nullptr) return Layout{};
  const QPoint grid = chosen->data().toPoint();
  return Layout{grid.x(), grid.y()};
}

QPageLayout TForm1::PaperForFiles() {
  if (PrinterObj) {
    if (std::optional<QPageLayout> chosen = PrinterObj->ChosenPage()) return *chosen;
  }
  return DefaultPdfPage(filePaper_);
}

void TForm1::FormCreate() {
  PrintNo = StrToInt(PrnNum->text().toStdString());
  RandomGen = std::make_unique<SeededRandom>(ClockSeed());
  cbxHour->setCurrentIndex(0);
  cbxMinute->setCurrentIndex(0);
}

// Frees the lists of the sheet shown.
void TForm1::FormDestroy() { Shown = NumberedSheet{}; }

// The option rules (FollowTimeRules): the controls take the options the
// rules leave after the user's change, 0分 before the hour, each only if
// it changes.
void TForm1::FollowRules(TimeOption changed) {
  const WorksheetOptions now = Options();
  const WorksheetOptions after = FollowTimeRules(now, changed);
  if (after.ZeroCheckIndex != now.ZeroCheckIndex) rgZeroCheck->SetItemIndex(after.ZeroCheckIndex);
  if (after.HourIndex != now.HourIndex) cbxHour->setCurrentIndex(after.HourIndex);
  if (after.MinuteIndex != now.MinuteIndex) cbxMinute->setCurrentIndex(after.MinuteIndex);
}

// Hour rule: a fixed hour goes only with "任意間隔" (or "５分間隔", which the
// minute rule allows).
void TForm1::cbxHourChange() { FollowRules(TimeOption::Hour); }

// Minute rule, in two steps: "任意間隔" and "０分間隔" allow minute 0; every
// interval but "任意間隔" and "５分間隔" goes only with any hour.
void TForm1::cbxMinuteChange() { FollowRules(TimeOption::Interval); }

// Zero-minute rule: with "任意間隔" or "０分間隔" minute 0 stays allowed.
void TForm1::rgZeroCheckClick() { FollowRules(TimeOption::Zero); }

// Question sentence rule: the sentence that fits the hands shown, in
// hiragana for the children of hiragana captions.
void TForm1::rgHandClick() {
  const std::string_view sentence = QuestionSentence(rgHand->ItemIndex(), rgCharacter->ItemIndex());
  if (!sentence.empty()) EdtQsentence->setText(Text(sentence));
}

// The question follows the caption characters into or out of hiragana
// while it is the one the program put there (of any sheet type); a
// sentence of the user's own stays. Kanji and none ask alike.
void TForm1::rgCharacterClick() {
  SheetPlan before = Plan();
  before.options.CharacterIndex = before.options.CharacterIndex == 2 ? 0 : 2;
  if (EdtQsentence->text() != QString::fromStdString(AutomaticQuestion(before))) return;
  EdtQsentence->setText(QString::fromStdString(AutomaticQuestion(Plan())));
  EdtQsentence->setCursorPosition(0);
}

void TForm1::MakeSet(const SheetPlan& plan) {
  Shown = SheetMaker(plan).Make(PrintNo, *RandomGen);
  shownHandedOut_ = false;
}

// Preview: a new problem set of the sheet type chosen, one time a clock of
// the chosen grid (or six pairs of clocks), drawn on the preview sheet
// before the print buttons (which tell the repaint that a set exists) are
// enabled, so that a drawing error ends the command with the buttons as
// they were.
void TForm1::btnPreviewClick() {
  MakeSet(Plan());
  DrawPreviewSheet();
  EnableSheetCommands();
  PaintBox1->repaint();
  if (PreviewForm) PreviewForm->SheetChanged();
}

void TForm1::EnableSheetCommands() {
  btnPrint->setEnabled(true);
  btnPrintWithAns->setEnabled(true);
  for (QAction* a : {mnuPrint, mnuPrintWithAns, mnuPrintCopies, mnuSavePdf, mnuSavePdfWithAns,
                     mnuLargePreview}) {
    a->setEnabled(true);
  }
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

void TForm1::DrawSheet(Canvas& canvas, int width, int height, int kind,
                       const NumberedSheet& sheet) const {
  const WorksheetOptions options = DrawingOptions();
  MakePrint(canvas, width, height, kind,
            SheetInputs{options, sheet.SetFor(kind), sheet.number, PaintBox1->width(),
                        PaintBox1->height(), sheet.layout, sheet.PairsToDraw(), sheet.bigFrames,
                        sheet.CalcToDraw(), sheet.DigitsToDraw(), sheet.StoryToDraw()});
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
    DrawSheet(surface, width, height, 0, CurrentSheet());
  }
  previewSheet_.setDevicePixelRatio(ratio);
  previewStale_ = false;
}

void TForm1::PreviewInputChanged() {
  previewStale_ = true;
  if (btnPrint->isEnabled()) PaintBox1->update();
  if (PreviewForm) PreviewForm->SheetChanged();
}

Printer& TForm1::ThePrinter() {
  if (!PrinterObj) PrinterObj = MakeSystemPrinter();
  return *PrinterObj;
}

void TForm1::PrintSheet(Printer& printer, int width, int height, int kind, int copies) {
  printer.SetTitle(QString::fromUtf8(kJobTitle));
  printer.SetCopies(copies);
  printer.BeginDoc();
  try {
    DrawSheet(printer.PageCanvas(), width, height, kind, CurrentSheet());
    printer.EndDoc();
  } catch (...) {
    printer.Abort();
    throw;
  }
}

void TForm1::AdvancePrintNo(int sheets) {
  PrintNo = NumberAfter(PrintNo, sheets);
  shownHandedOut_ = true;
  PreviewInputChanged();
  PrnNum->setText(Number(PrintNo));
}

// The jobs `print` sends on the printer's page (portrait), then the number
// advanced; also when the server could not confirm them: a sheet that may
// have printed does not keep its number.
void TForm1::PrintAndAdvance(Printer& p, const std::function<void(int, int)>& print) {
  const int height = p.PageHeight();
  const int width = p.PageWidth();
  try {
    print(width, height);
  } catch (const PrintUnconfirmed&) {
    AdvancePrintNo();
    throw;
  }
  AdvancePrintNo();
}

// Print: the sheet number from PrnNum, then the problem sheet.
void TForm1::btnPrintClick() {
  PrintNo = StrToInt(PrnNum->text().toStdString());
  PreviewInputChanged();
  Printer& p = ThePrinter();
  Portrait(p);
  PrintAndAdvance(p, [&](int width, int height) { PrintSheet(p, width, height, 0); });
}

// Print with answers: the problem sheet and the answer sheet as two jobs,
// both with the current PrintNo (PrnNum is not read).
void TForm1::btnPrintWithAnsClick() {
  Printer& p = ThePrinter();
  Portrait(p);
  PrintAndAdvance(p, [&](int width, int height) {
    PrintSheet(p, width, height, 0);
    PrintSheet(p, width, height, 1);
  });
}

// 部数を指定して印刷: the sheet number from PrnNum, as Print reads it, then
// the problem sheet as one job of the copies chosen, which the printer
// makes (its answer sheet, if asked for, once, as a job of its own); the
// number advances once, as for Print: the copies are one sheet, handed
// out many times. Without a printer it says so before any dialog opens.
void TForm1::mnuPrintCopiesClick() {
  PrintNo = StrToInt(PrnNum->text().toStdString());
  PreviewInputChanged();
  Printer& p = ThePrinter();
  Portrait(p);
  CopiesDialog dialog(this, lastCopies_, PrintNo);
  if (dialog.exec() != QDialog::Accepted) return;
  lastCopies_ = dialog.Choice();
  PrintAndAdvance(p, [&](int width, int height) {
    PrintSheet(p, width, height, 0, lastCopies_.copies);
    if (lastCopies_.answers) PrintSheet(p, width, height, 1);
  });
}

// Printer set-up; a paper confirmed there is also the paper of saved sheets
// and of the large preview.
// Without a printer (or a print server) there is no printer set-up: the
// paper of saved PDFs is chosen instead, for the rest of the run.
void TForm1::btnMaintenanceClick() {
  try {
    ThePrinter().Setup(this);
  } catch (const Error& e) {
    const std::optional<QString> why = NoPrinterReason(e);
    if (!why) throw;
    PaperDialog dialog(this, filePaper_, *why);
    if (dialog.exec() != QDialog::Accepted) return;
    filePaper_ = dialog.Choice();
  }
  if (PreviewForm) PreviewForm->SheetChanged();
}

void TForm1::PickHandColor(TShape& swatch) {
  if (!cdlgHand) cdlgHand = MakeSystemColorDialog();
  if (!cdlgHand->Execute(this)) return;
  const Color c = cdlgHand->Chosen();
  swatch.SetBrushColor(QColor(c.r, c.g, c.b));
  PreviewInputChanged();
}

void TForm1::shpLongHandMouseDown() { PickHandColor(*shpLongHand); }

void TForm1::shpShortHandMouseDown() { PickHandColor(*shpShortHand); }

// --- PDF files ------------------------------------------------------------

std::optional<QString> TForm1::AskPdfPath(const QString& title, const QString& fileName) {
  if (!sdlgPdf) sdlgPdf = MakeSystemPdfFileDialog();
  return sdlgPdf->Execute(this, title, fileName);
}

void TForm1::SavePdf(const QString& path, const std::vector<NumberedSheet>& sheets, bool answers,
                     ProgressBox* progress) {
  SheetJob job;
  job.plan = Plan();
  job.plan.options = DrawingOptions();
  // The sheets hold their clocks; the job says what kind they are.
  job.plan.layout = sheets.front().layout;
  job.plan.duration = sheets.front().duration;
  job.series = {sheets.front().number, static_cast<int>(sheets.size())};
  job.answers = answers;
  job.format = OutputFormat::Pdf;
  job.pdfPage = PaperForFiles();
  job.pdfDpi = kPageDpi;
  Progress pages(PageCount(job), false);
  if (progress != nullptr) pages.SetListener([progress](int done) { progress->Update(done); });
  try {
    WriteSheets(job, path.toStdString(), sheets, pages);
  } catch (const WriteError& e) {
    throw Error("'" + e.Name() + "' に保存できません: " + e.Reason());
  }
}

// PDFに保存: the sheet number from PrnNum, as Print reads it, then the sheet
// in a file, and the number advanced: a saved sheet is handed out as a
// printed one is.
void TForm1::SaveCurrentSheet(bool answers) {
  PrintNo = StrToInt(PrnNum->text().toStdString());
  PreviewInputChanged();
  const QString title =
      answers ? QStringLiteral("PDFに保存(答えつき)") : QStringLiteral("PDFに保存");
  const QString name = QStringLiteral("ピコラン-問題No%1%2.pdf")
                           .arg(Number(PrintNo), answers ? QStringLiteral("-答えつき") : QString());
  const std::optional<QString> path = AskPdfPath(title, name);
  if (!path) return;
  SavePdf(*path, {CurrentSheet()}, answers, nullptr);
  AdvancePrintNo();
  ShowSaved(this, *path);
}

void TForm1::mnuSavePdfClick() { SaveCurrentSheet(false); }

void TForm1::mnuSavePdfWithAnsClick() { SaveCurrentSheet(true); }

// --- Class sets -----------------------------------------------------------

std::vector<NumberedSheet> TForm1::ClassSheets(int count) {
  SheetPlan plan = Plan();
  const bool previewed = btnPrint->isEnabled();
  // The set keeps the grid of the sheet in the preview; a grid chosen
  // since takes effect at the next Preview, as for every sheet.
  if (previewed) plan.layout = Shown.layout;
  const NumberedSheet* shown = previewed ? &Shown : nullptr;
  return MakeSeries(plan, {PrintNo, count + 1}, *RandomGen, shownHandedOut_ ? nullptr : shown,
                    shownHandedOut_ ? shown : nullptr);
}

std::optional<QString> TForm1::WhyNoPrinter() {
  try {
    ThePrinter().SetPortrait();
  } catch (const Error& e) {
    return NoPrinterReason(e);
  }
  return std::nullopt;
}

void TForm1::PrintPages(const std::vector<NumberedSheet>& sheets, bool answers, int copies,
                        ProgressBox& progress) {
  Printer& p = ThePrinter();
  Portrait(p);
  const int height = p.PageHeight();
  const int width = p.PageWidth();
  p.SetTitle(QString::fromUtf8(kJobTitle));
  p.SetCopies(copies);
  p.BeginDoc();
  try {
    int page = 0;
    for (const NumberedSheet& sheet : sheets) {
      for (int kind = 0; kind <= (answers ? 1 : 0); ++kind) {
        if (page > 0) p.NewPage();
        DrawSheet(p.PageCanvas(), width, height, kind, sheet);
        progress.Update(++page);
      }
    }
    progress.Close();
    p.EndDoc();
  } catch (...) {
    p.Abort();
    throw;
  }
}

// まとめて作る: that many sheets, each with new times (the first the one in
// the preview, unless it was printed or saved already), numbered from
// PrintNo (read from PrnNum, as Print does) on, to the printer as one job
// (of the copies chosen: the whole set again for each, the numbers the
// same in every copy) or into one PDF. Cancelled, it sends nothing, leaves
// no file and keeps the number; done, the number has advanced by the
// sheets made (not by the copies) and the preview shows a sheet none of
// the children has, under the next number.
void TForm1::mnuClassSetClick() {
  PrintNo = StrToInt(PrnNum->text().toStdString());
  PreviewInputChanged();
  ClassSetDialog dialog(this, lastClassSet_, PrintNo);
  if (const std::optional<QString> why = WhyNoPrinter()) dialog.NoPrinter(*why);
  if (dialog.exec() != QDialog::Accepted) return;
  const ClassSet choice = dialog.Choice();
  lastClassSet_ = choice;

  std::optional<QString> path;
  if (!choice.toPrinter) {
    const SheetSeries series{PrintNo, choice.sheets};
    const QString name = QStringLiteral("ピコラン-問題No%1-%2%3.pdf")
                             .arg(Number(series.number), Number(series.Last()),
                                  choice.answers ? QStringLiteral("-答えつき") : QString());
    path = AskPdfPath(QStringLiteral("まとめて作る"), name);
    if (!path) return;
  }

  std::vector<NumberedSheet> sheets = ClassSheets(choice.sheets);
  NumberedSheet next = std::move(sheets.back());
  sheets.pop_back();
  const int pages = choice.sheets * (choice.answers ? 2 : 1);
  // The sheets made are handed out and their numbers used: the preview
  // shows the sheet that follows them, which no child has.
  const auto made = [&] {
    AdvancePrintNo(choice.sheets);
    Shown = std::move(next);
    shownHandedOut_ = false;
    EnableSheetCommands();
  };
  try {
    ProgressBox progress(this,
                         choice.toPrinter ? QStringLiteral("印刷するプリントを作っています…")
                                          : QStringLiteral("PDFを作っています…"),
                         pages, ProgressDelay);
    if (choice.toPrinter) {
      PrintPages(sheets, choice.answers, choice.copies, progress);
    } else {
      SavePdf(*path, sheets, choice.answers, &progress);
    }
  } catch (const Cancelled&) {
    return;
  } catch (const PrintUnconfirmed&) {
    made();  // they may have printed: their numbers are not used twice
    throw;
  }
  made();
  if (path) ShowSaved(this, *path);
}

// --- Elapsed time and durations ------------------------------------------

// Elapsed-time and duration sheets exclude each other: turning one on turns
// the other off. The hand display does not apply to either (every clock
// shows both hands), and the question follows the sheet type unless the
// user has written one of their own: it is replaced only while it is the
// one the program put there. Once a sheet is previewed, a type that needs
// other times than the set holds (pairs of clocks, or times of the whole
// day) gets a new set at once, so that the preview always shows what 印刷
// prints; elapsed-time sheets of the dial keep the times in hand.
void TForm1::SetSheetType(int span, DurationRange duration, bool ampm, CalcPlan calc,
                          DigitalMode digital, bool hours24, StoryPlan story) {
  // The items show the type in force until the new one is.
  mnuElapsed->setChecked(typeChosen_.elapsed != 0);
  mnuDuration->setChecked(typeChosen_.duration.On());
  mnuCalc->setChecked(typeChosen_.calc.On());
  mnuDigital->setChecked(typeChosen_.digital != DigitalMode::Off);
  mnuStory->setChecked(typeChosen_.story.On());
  const QString automatic = QString::fromStdString(AutomaticQuestion(Plan()));
  SheetPlan plan = Plan();
  plan.elapsed = span;
  plan.duration = duration;
  plan.ampm = ampm;
  plan.calc = calc;
  // Exercises of other kinds, or of another number, are a new sheet; so
  // are word problems of other spans.
  const bool otherCalc = calc != typeChosen_.calc || calc.On() != Shown.calc.On() ||
                         story != typeChosen_.story || story.On() != Shown.story.On();
  plan.digital = digital;
  plan.hours24 = digital != DigitalMode::Off && hours24;
  plan.story = story;
  if (digital != DigitalMode::Off) plan.layout = kDigitalLayout;
  if (story.On()) plan.layout = Layout{};
  plan.forms = FormsOf(plan);
  plan.bigFrames = plan.bigFrames && !duration.On() && !calc.On() &&
                   digital == DigitalMode::Off && !story.On();
  // An elapsed-time sheet asks of each time once: times in hand that
  // repeat one (a fixed hour may) give way to new ones.
  const bool repeats = span != 0 && HasRepeatedTimes(Shown.given);
  const bool day = ampm || plan.hours24;
  if (btnPrint->isEnabled() && (duration != Shown.duration || day != Shown.ampm || repeats ||
                                otherCalc || digital != Shown.digital)) {
    MakeSet(plan);
  } else {
    Shown = WithSpan(Shown, span, plan.forms);
  }
  typeChosen_.elapsed = span;
  typeChosen_.duration = duration;
  typeChosen_.ampm = ampm;
  typeChosen_.calc = calc;
  typeChosen_.digital = digital;
  typeChosen_.hours24 = plan.hours24;
  typeChosen_.story = story;
  mnuElapsed->setChecked(span != 0);
  mnuDuration->setChecked(duration.On());
  mnuCalc->setChecked(calc.On());
  mnuDigital->setChecked(digital != DigitalMode::Off);
  mnuStory->setChecked(story.On());
  const bool clocksOfTheirOwn =
      duration.On() || calc.On() || digital != DigitalMode::Off || story.On();
  rgHand->setEnabled(span == 0 && !clocksOfTheirOwn);
  // Six pairs of clocks, none, or six clocks with digital displays, whatever
  // the number of clocks says.
  mnuClockCount->menuAction()->setEnabled(!clocksOfTheirOwn);
  if (EdtQsentence->text() == automatic) {
    EdtQsentence->setText(QString::fromStdString(AutomaticQuestion(plan)));
    // The duration question is longer than the box: show its beginning.
    EdtQsentence->setCursorPosition(0);
  }
  PreviewInputChanged();
}

// 時こくと時間: its dialog, every time; turns elapsed-time sheets on with
// the span and 午前・午後 chosen there, or, when they are on and the user
// says so, off.
void TForm1::mnuElapsedClick() {
  const bool on = typeChosen_.elapsed != 0;
  ElapsedDialog dialog(this, lastSpan_, lastElapsedAmpm_, on, lastElapsedNoon_);
  const int answer = dialog.exec();
  if (answer == ElapsedDialog::kTurnedOff) {
    SetSheetType(0, {}, false);
    return;
  }
  if (answer != QDialog::Accepted) {
    mnuElapsed->setChecked(on);
    return;
  }
  lastSpan_ = dialog.Span();
  lastElapsedAmpm_ = dialog.Ampm();
  lastElapsedNoon_ = dialog.Noon();
  typeChosen_.forms.noon = lastElapsedNoon_;
  SetSheetType(lastSpan_, {}, lastElapsedAmpm_);
}

// 時間の長さ: its dialog, every time; turns duration sheets on with the
// range and 午前・午後 chosen there (it checks the range against the time
// options of this moment), or, when they are on and the user says so, off.
void TForm1::mnuDurationClick() {
  const bool on = typeChosen_.duration.On();
  DurationDialog dialog(this, lastDuration_, lastDurationAmpm_, Options(), on);
  const int answer = dialog.exec();
  if (answer == DurationDialog::kTurnedOff) {
    SetSheetType(0, {}, false);
    return;
  }
  if (answer != QDialog::Accepted) {
    mnuDuration->setChecked(on);
    return;
  }
  lastDuration_ = dialog.Range();
  lastDurationAmpm_ = dialog.Ampm();
  SetSheetType(0, lastDuration_, lastDurationAmpm_);
}

// 時間の計算: its dialog, every time; turns sheets of time arithmetic on
// with the kinds, the number and the carrying chosen there, or, when they
// are on and the user says so, off.
void TForm1::mnuCalcClick() {
  const bool on = typeChosen_.calc.On();
  CalcDialog dialog(this, lastCalc_, on);
  const int answer = dialog.exec();
  if (answer == CalcDialog::kTurnedOff) {
    SetSheetType(0, {}, false);
    return;
  }
  if (answer != QDialog::Accepted) {
    mnuCalc->setChecked(on);
    return;
  }
  lastCalc_ = dialog.Plan();
  SetSheetType(0, {}, false, lastCalc_);
}

// デジタル時計: its dialog, every time; turns digital-clock sheets on with
// the direction and 24時間制 chosen there, or, when they are on and the
// user says so, off.
void TForm1::mnuDigitalClick() {
  const bool on = typeChosen_.digital != DigitalMode::Off;
  DigitalDialog dialog(this, lastDigital_, lastDigital24_, Options().CharacterIndex == 2, on);
  const int answer = dialog.exec();
  if (answer == DigitalDialog::kTurnedOff) {
    SetSheetType(0, {}, false);
    return;
  }
  if (answer != QDialog::Accepted) {
    mnuDigital->setChecked(on);
    return;
  }
  lastDigital_ = dialog.Mode();
  lastDigital24_ = dialog.Hours24();
  SetSheetType(0, {}, false, {}, lastDigital_, lastDigital24_);
}

// 文章題: its dialog, every time; turns sheets of word problems on with the
// spans and the number chosen there, or, when they are on and the user
// says so, off.
void TForm1::mnuStoryClick() {
  const bool on = typeChosen_.story.On();
  StoryDialog dialog(this, lastStory_, on);
  const int answer = dialog.exec();
  if (answer == StoryDialog::kTurnedOff) {
    SetSheetType(0, {}, false);
    return;
  }
  if (answer != QDialog::Accepted) {
    mnuStory->setChecked(on);
    return;
  }
  lastStory_ = dialog.Plan();
  SetSheetType(0, {}, false, {}, DigitalMode::Off, false, lastStory_);
}

// 30分を「半」と書く: the answers of the sheet shown, and of every sheet
// after, write half past as 3時半 (or write it by its numbers again).
void TForm1::mnuHalfClick() {
  if (btnPrint->isEnabled()) Shown = WithSpan(Shown, Shown.elapsed, FormsOf(Plan()));
  PreviewInputChanged();
}

// 大きな字(4こ): the four-clock sheet shown, and every one after, gets
// frames 15 mm high; other sheets wait for four clocks.
void TForm1::mnuBigFramesClick() {
  if (btnPrint->isEnabled()) Shown.bigFrames = Plan().bigFrames;
  PreviewInputChanged();
}

// --- The large preview and the rest ---------------------------------------

void TForm1::mnuLargePreviewClick() {
  if (!PreviewForm) {
    PreviewForm = new LargePreview(
        this,
        [this](Canvas& canvas, int width, int height, int kind) {
          DrawSheet(canvas, width, height, kind, CurrentSheet());
        },
        [this] { return PaperForFiles(); },
        {mnuPrint, mnuPrintWithAns, mnuSavePdf, mnuSavePdfWithAns});
  }
  PreviewForm->show();
  PreviewForm->raise();
  PreviewForm->activateWindow();
}

// A double-click on the preview opens the large preview, once there is a
// sheet to show.
void TForm1::PaintBox1DblClick() {
  if (mnuLargePreview->isEnabled()) mnuLargePreviewClick();
}

// The guide: one window for the run, raised when it is asked for again.
void TForm1::mnuHelpClick() {
  if (!HelpForm) HelpForm = new HelpWindow(this);
  HelpForm->show();
  HelpForm->raise();
  HelpForm->activateWindow();
}

void TForm1::mnuAboutClick() { ShowAbout(this); }

}  // namespace pikoran
