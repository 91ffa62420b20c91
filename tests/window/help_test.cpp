// SPDX-License-Identifier: MIT
// ヘルプ → 使い方: F1 opens the guide on its first page, every picture it
// shows comes from the program itself, and asking again raises the same
// window.
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextImageFormat>

#include "tests/window/form_fixture.h"
#include "window/help_window.h"

namespace pikoran::test {
namespace {

using Help = FormTest;

// The names of the pictures the document shows, in order.
QStringList PictureNames(const QTextDocument& document) {
  QStringList names;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat format = it.fragment().charFormat();
      if (format.isImageFormat()) names << format.toImageFormat().name();
    }
  }
  return names;
}

// The picture the document holds under `name`, as the browser loaded it.
QImage Picture(QTextDocument& document, const QString& name) {
  const QVariant data = document.resource(QTextDocument::ImageResource, QUrl(name));
  if (data.typeId() == QMetaType::QImage) return data.value<QImage>();
  if (data.typeId() == QMetaType::QPixmap) return data.value<QPixmap>().toImage();
  return QImage::fromData(data.toByteArray());
}

TEST_F(Help, F1OpensTheGuideOnItsFirstPageWithItsPictures) {
  QApplication::setActiveWindow(form.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  recorder.handlers.clear();
  QTest::keyClick(form->btnPreview, Qt::Key_F1);
  EXPECT_EQ(recorder.handlers, std::vector<std::string>{"mnuHelpClick"});
  ASSERT_NE(form->HelpForm, nullptr);
  HelpWindow& help = *form->HelpForm;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
  EXPECT_FALSE(help.isModal());
  EXPECT_EQ(help.windowTitle(), QStringLiteral("使い方 - ピコラン"));

  QTextBrowser& browser = *help.Browser;
  EXPECT_EQ(browser.source(), kHelpPage);
  QTextDocument& page = *browser.document();
  EXPECT_EQ(page.metaInformation(QTextDocument::DocumentTitle), QStringLiteral("ピコランの使い方"));
  // Every topic the guide promises has its part.
  const QString text = page.toPlainText();
  for (const char* topic :
       {"ピコランの使い方", "画面の見かた", "プレビュー", "ファイル → PDFに保存", "に保存しました",
        "まとめて作る", "部数", "用紙", "印刷設定", "時計の数", "時こくと時間", "時間の長さ",
        "時間の計算", "デジタル時計", "24時間制", "文章題", "午前・午後"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(topic))) << topic;
  }

  // The pictures: each found in the program's resources and decoded at the
  // size the page gives it.
  const QStringList pictures = PictureNames(page);
  EXPECT_EQ(pictures, (QStringList{"window.png", "elapsed.png", "duration.png"}));
  for (const QString& name : pictures) {
    const QImage image = Picture(page, name);
    ASSERT_FALSE(image.isNull()) << name.toStdString();
    EXPECT_GE(image.width(), 276) << name.toStdString();
  }
  // The links of the contents lead to parts of the same page.
  browser.scrollToAnchor(QStringLiteral("types"));
  EXPECT_GT(browser.verticalScrollBar()->value(), 0);
}

TEST_F(Help, AskingAgainRaisesTheSameWindow) {
  form->mnuHelpGuide->trigger();
  ASSERT_NE(form->HelpForm, nullptr);
  HelpWindow* first = form->HelpForm;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(first));

  form->mnuHelpGuide->trigger();
  EXPECT_EQ(form->HelpForm, first);
  EXPECT_EQ(form->findChildren<HelpWindow*>().size(), 1);

  // Not modal: the main window goes on meanwhile. Closed, it comes back.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  first->close();
  EXPECT_FALSE(first->isVisible());
  form->mnuHelpGuide->trigger();
  EXPECT_EQ(form->HelpForm, first);
  EXPECT_TRUE(first->isVisible());
  EXPECT_TRUE(recorder.boxes.empty());
}

}  // namespace
}  // namespace pikoran::test
