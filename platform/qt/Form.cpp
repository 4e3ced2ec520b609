#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "platform/Application.h"
#include "platform/qt/FixedPalette.h"
#include "platform/qt/ImageCanvasImpl.h"
#include "platform/qt/QtWidgets.h"

FormWindow::FormWindow(TForm& form) : QWidget(nullptr), form_(form) {
  setPalette(FixedPalette());  // the controls inherit it
}

// The note is made when it is first shown: after the controls, in the window's order too.
void FormWindow::MakeNote() {
  note_ = new QLabel(this);
  note_->setObjectName("ChangeNote");
  note_->setWordWrap(true);
  note_->setMargin(6);
  note_->setFrameShape(QFrame::Box);
  note_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  note_->setTextFormat(Qt::PlainText);
  note_->setAutoFillBackground(true);
  QPalette paper = note_->palette();
  paper.setColor(QPalette::Window, paper.color(QPalette::Base));
  paper.setColor(QPalette::WindowText, paper.color(QPalette::Text));
  note_->setPalette(paper);
  note_->hide();
}

// At most half the window, so that a note on a small screen leaves the chart room.
int FormWindow::NoteHeight() const {
  return !note_ || note_->isHidden() ? 0 : std::min(note_->heightForWidth(width()), height() / 2);
}

void FormWindow::LayOut() {
  const int note = NoteHeight();
  if (note_) note_->setGeometry(0, height() - note, width(), note);
  if (clientPaintBox) clientPaintBox->SetBounds(0, 0, width(), height() - note);
}

// The note lies under the chart, never over it. A window the user has maximised or made full
// screen keeps its size, and the chart gives the note its room.
void FormWindow::ShowNote(const std::string& text) {
  const QString now = QString::fromStdString(text);
  if (!note_ && now.isEmpty()) return;
  if (!note_) MakeNote();
  if (now == note_->text() && note_->isHidden() == now.isEmpty()) return;
  const int box = height() - NoteHeight();
  note_->setFont(QApplication::font());  // the desktop's as it is now, not the form's
  note_->setText(now);
  note_->setVisible(!now.isEmpty());
  const int note = now.isEmpty() ? 0 : note_->heightForWidth(width());
  const int wanted = box + note;
  if (isVisible() && !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) && wanted != height()) {
    resize(width(), wanted);
    if (height() != wanted) {
      // A window manager sizes the window later: the chart keeps its size until it has, and a
      // window manager that keeps the old size leaves the note the room LayOut gives it.
      note_->setGeometry(0, box, width(), note);
      QTimer::singleShot(250, this, [this] { LayOut(); });
      return;
    }
  }
  LayOut();
}

// The window's own keys, whichever control has the focus: the controls pass these on to their
// window. "?" and T are matched by their text, whatever key and modifiers type them; undo and
// redo by the keys every editor takes, the same on every desktop.
FormKey FormKeyOf(const QKeyEvent* event) {
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  const bool ctrlOrAlt = mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (!ctrlOrAlt && (event->key() == Qt::Key_F1 || event->text() == QStringLiteral("?"))) return FormKey::Help;
  if (!ctrlOrAlt && event->text().compare(QStringLiteral("t"), Qt::CaseInsensitive) == 0) return FormKey::Table;
  const bool z = event->key() == Qt::Key_Z, y = event->key() == Qt::Key_Y;
  if (z && mods == Qt::ControlModifier) return FormKey::Undo;
  if ((z && mods == (Qt::ControlModifier | Qt::ShiftModifier)) || (y && mods == Qt::ControlModifier))
    return FormKey::Redo;
  return FormKey::None;
}

bool DoFormKey(TForm& form, FormKey key) {
  switch (key) {
    case FormKey::Help: form.DoHelp(); return true;
    case FormKey::Table: form.DoTable(); return true;
    case FormKey::Undo: form.DoUndo(); return true;
    case FormKey::Redo: form.DoRedo(); return true;
    case FormKey::None: return false;
  }
  return false;
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
  if (DoFormKey(form_, FormKeyOf(event))) event->accept();
  else QWidget::keyPressEvent(event);
}

void FormWindow::SetDesignedOuterSize(int width, int height) {
  designedOuter_ = QSize(width, height);
  outerSizePending_ = true;
  resize(designedOuter_);
  FitOuterSize();
}

void FormWindow::SetClientSize(int width, int height) {
  outerSizePending_ = false;  // an explicit client size replaces the designed outer one
  resize(width, height);
}

// The designed size is the outer one. Qt sizes the client area, and the frame is known only once
// a window manager has framed the window; without one, client and outer size are the same.
void FormWindow::FitOuterSize() {
  if (!outerSizePending_ || !windowHandle()) return;
  const QMargins frame = windowHandle()->frameMargins();
  if (frame.isNull()) return;
  outerSizePending_ = false;
  resize(designedOuter_.width() - frame.left() - frame.right(),
         designedOuter_.height() - frame.top() - frame.bottom());
}

void FormWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FitOuterSize();
  form_.DoActivate();
}

void FormWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  FitOuterSize();
}

void FormWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
  form_.DoResize();
}

void FormWindow::closeEvent(QCloseEvent* event) {
  form_.DoClose();
  event->accept();
}

TForm::TForm() : window_(std::make_unique<Window>()) {
  window_->qt = new FormWindow(*this);
  window_->qt->setAttribute(Qt::WA_DeleteOnClose, false);
}

TForm::~TForm() {
  // The handlers belong to the derived window, whose members are gone by now; deleting the widgets
  // still sends focus and accessibility events, which must not reach them.
  OnCreate = OnActivate = OnPaint = OnResize = OnClose = OnHelp = nullptr;
  for (auto& control : controls_) control->DropHandlers();
  delete window_->qt.data();  // with it the controls' widgets
  controls_.clear();
}

// On Wayland a window cannot place itself: the compositor chooses Left and Top there, and the
// move is ignored. The size holds everywhere.
void TForm::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  window_->qt->move(left, top);
  window_->qt->SetDesignedOuterSize(width, height);
}

void TForm::SetCaption(const std::string& caption) {
  window_->qt->setWindowTitle(QString::fromStdString(caption));
}

void TForm::SetColor(TColor color) {
  QPalette palette = window_->qt->palette();
  palette.setColor(QPalette::Window, ToQColor(color));
  window_->qt->setPalette(palette);
  window_->qt->setAutoFillBackground(true);
}

void TForm::SetFont(const TControlFont& font) { window_->qt->setFont(ToQFont(font)); }

int32_t TForm::ClientWidth() const { return window_->qt->width(); }
int32_t TForm::ClientHeight() const { return window_->qt->height() - window_->qt->NoteHeight(); }
void TForm::SetClientSize(int32_t width, int32_t height) { window_->qt->SetClientSize(width, height); }
void TForm::Show() { window_->qt->show(); }
void TForm::Close() { window_->qt->close(); }
