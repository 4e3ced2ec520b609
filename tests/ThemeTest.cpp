// The window under a dark desktop theme keeps its designed light look; a larger desktop font
// enlarges every text outside the form and the picture, and those two alone.
#include "WindowFixture.h"

#include <QDialog>
#include <QFontInfo>
#include <QPalette>
#include <QScreen>
#include <QTableWidget>
#include <QTextBrowser>
#include <cmath>

#include "platform/qt/FixedPalette.h"

namespace {

// Relative luminance and contrast ratio as the web's accessibility rules define them.
double Luminance(QColor c) {
  auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
double Contrast(QColor a, QColor b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
QColor ToColor(TColor c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

// Where no theme is set (as here, offscreen), the fixed palette is the one Qt gives: the window
// looks as it always did.
TEST(FixedPaletteTest, IsTheLightPaletteQtGivesWithoutATheme) {
  const QPalette app = QApplication::palette();
  for (int group = 0; group < QPalette::NColorGroups; ++group)
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
      const auto g = static_cast<QPalette::ColorGroup>(group);
      const auto r = static_cast<QPalette::ColorRole>(role);
      EXPECT_EQ(FixedPalette().color(g, r), app.color(g, r)) << group << " " << role;
    }
}

// A dark palette on the application, as a dark desktop theme gives, set before the window is made.
class DarkTheme : public WindowFixture {
 protected:
  void SetUp() override {
    saved = QApplication::palette();
    const QColor face(50, 50, 50), text(240, 240, 240);
    QPalette dark(text, face, face.lighter(150), face.darker(150), face.darker(130), text, face.darker(140));
    dark.setColor(QPalette::Button, face);
    dark.setColor(QPalette::ButtonText, text);
    QApplication::setPalette(dark);
    WindowFixture::SetUp();
  }
  void TearDown() override {
    WindowFixture::TearDown();
    QApplication::setPalette(saved);
  }
  QPalette saved;
};

TEST_F(DarkTheme, TheWindowKeepsItsLightFaceAndTheSharesStayLegible) {
  ShowAt();
  const QColor face(239, 239, 239);
  EXPECT_EQ(ResolveColor(clBtnFace), RGB(239, 239, 239));
  EXPECT_EQ(ResolveColor(clWindowText), clBlack);
  EXPECT_EQ(form->window().qt->palette().color(QPalette::Window), face);
  QWidget* label = form->Label1->widget().qt;
  EXPECT_EQ(label->palette().color(QPalette::Window), face);
  EXPECT_EQ(label->palette().color(QPalette::WindowText), Qt::black);
  EXPECT_EQ(label->grab().toImage().pixelColor(1, 1), face);  // drawn, not only set
  QWidget* button = form->Kl_A->widget().qt;
  EXPECT_EQ(button->palette().color(QPalette::Button), face);
  EXPECT_EQ(button->palette().color(QPalette::ButtonText), Qt::black);

  // The shares: their darkest pixel against the window's colour.
  EXPECT_EQ(Pixel(546, 491), ResolveColor(clBtnFace));
  QColor darkest = face;
  for (int y = 385; y < 430; ++y)
    for (int x = 400; x < 547; ++x) {
      const QColor c = ToColor(Pixel(x, y));
      if (Luminance(c) < Luminance(darkest)) darkest = c;
    }
  EXPECT_GE(Contrast(darkest, form->window().qt->palette().color(QPalette::Window)), 4.5);
  EXPECT_EQ(darkest, Qt::black);
  EXPECT_TRUE(reports.empty());
}

// The desktop's font at a large size, as a learner with low vision sets it for every program,
// set before the window is made.
class LargeDesktopFont : public WindowFixture {
 protected:
  void SetUp() override {
    saved = QApplication::font();
    QFont large("Liberation Serif");
    large.setPixelSize(23);
    QApplication::setFont(large);
    WindowFixture::SetUp();
  }
  void TearDown() override {
    WindowFixture::TearDown();
    QApplication::setFont(saved);
  }
  static bool Desktops(const QWidget* w) {
    return w && QFontInfo(w->font()).pixelSize() == 23 && w->font().family() == "Liberation Serif";
  }
  QFont saved;
};

TEST_F(LargeDesktopFont, TakenByTheHelpTheTableTheValueAndTheNoteNotByTheFormOrThePicture) {
  ShowAt();
  const QImage start = Picture();
  EXPECT_EQ(QFontInfo(form->Label1->widget().qt->font()).pixelSize(), 13) << "the form's own size";
  EXPECT_EQ(QFontInfo(form->Kl_A->widget().qt->font()).pixelSize(), 13);
  QWidget* window = form->window().qt;

  FocusChart();
  Key(Qt::Key_Down);
  EXPECT_TRUE(Desktops(window->findChild<QLabel*>("ChosenValue"))) << "the chosen value";
  Key(Qt::Key_F1);
  const auto* help = window->findChild<QDialog*>("Pomoc");
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(Desktops(help->findChild<QTextBrowser*>())) << "the help";
  EXPECT_EQ(help->width(), std::min(520 * 23 / 14, window->screen()->availableGeometry().width()))
      << "wider for the larger text, within the screen";
  Key(Qt::Key_Escape);
  Key(Qt::Key_T);
  const auto* table = window->findChild<QDialog*>("TabelaDanych");
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(Desktops(table->findChild<QTableWidget*>())) << "the table";
  Key(Qt::Key_Escape);
  EXPECT_EQ(Picture(), start) << "none of it is drawn";

  Edit(20, 70, 40);
  form->Kl_A->Click();
  Settle();
  const QLabel* note = window->findChild<QLabel*>("ChangeNote");
  ASSERT_TRUE(note && note->isVisible());
  EXPECT_TRUE(Desktops(note)) << "the note on what the edit changed";
  EXPECT_GE(note->height(), note->heightForWidth(note->width())) << "its whole text";
  EXPECT_TRUE(reports.empty());
}

}  // namespace
