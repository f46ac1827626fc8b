#include "control_views.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionButton>
#include <type_traits>

#include "gauge_view.h"
#include "look.h"
#include "picture_view.h"
#include "text_fit.h"

namespace kestrava {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

Qt::Alignment alignment(Align align) {
    switch (align) {
    case Align::Left: return Qt::AlignLeft | Qt::AlignVCenter;
    case Align::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    case Align::Right: return Qt::AlignRight | Qt::AlignVCenter;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// Sends a click on the control to the core.
std::function<void()> clickSender(ViewContext& ctx, const Control& c) {
    return [&sink = ctx.sink, screen = ctx.screen, name = c.name()] { sink.click(screen, name); };
}

void setPointer(QWidget* widget, const Control& control) {
    const Qt::CursorShape shape = control.onClick ? Qt::PointingHandCursor : Qt::ArrowCursor;
    if (widget->cursor().shape() != shape) widget->setCursor(shape);
}

// A caption as its box shows it, worked out again only when the caption, the
// font or the box changed.
class FittedText {
public:
    // Whether what is shown changed.
    bool update(const std::string& caption, const QFont& font, QRect box) {
        const QString text = qs(caption);
        if (text == text_ && font == font_ && box.size() == box_) return false;
        text_ = text;
        font_ = font;
        box_ = box.size();
        const QString shown = fitText(text_, font_, box_);
        if (shown == shown_) return false;
        shown_ = shown;
        return true;
    }
    const QString& shown() const { return shown_; }
    // The whole text, for the tooltip, when the box cuts it.
    QString whole() const { return shown_ == text_ ? QString() : text_; }

private:
    QString text_, shown_;
    QFont font_;
    QSize box_;
};

// Where the style draws the text of a button, an option button or a check box.
QRect buttonTextBox(const QAbstractButton* button, QStyle::SubElement element) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    return button->style()->subElementRect(element, &option, button);
}

// A button that Enter and Return press when it has the focus, as Space does.
// A held key does not press again: the next window's button must not take
// the repeats of a key meant for this one.
template <typename B>
class EnterPresses : public B {
public:
    using B::B;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
            B::keyPressEvent(event);
            return;
        }
        event->accept();
        if (!event->isAutoRepeat()) this->click();
    }
};

// A label that tells when the player clicks it (the main screen's notice
// line, for one).
class ClickableLabel : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> onClicked;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        pressed_ = event->button() == Qt::LeftButton;
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
        pressed_ = false;
        if (click && onClicked) onClicked();
    }

private:
    bool pressed_ = false;
};

// The view of a control shown by one widget of type W.
template <typename W>
class ViewOf : public ControlView {
public:
    ViewOf(Control& c, QWidget* parent) : ControlView(c, new W(parent)) {}
    W* w() const { return static_cast<W*>(widget()); }
};

// A button that picks a file first: the dialog's path goes into the button's
// text box, then the click; a cancelled dialog sends nothing.
std::function<void()> fileClickSender(ViewContext& ctx, const Button& b, QWidget* parent) {
    return [&sink = ctx.sink, screen = ctx.screen, name = b.name(), title = qs(b.caption), dialog = *b.fileDialog, parent] {
        const QString path = filePicker()(parent, title, qs(dialog.filter));
        if (path.isEmpty()) return;
        sink.type(screen, dialog.target, path.toStdString());
        sink.click(screen, name);
    };
}

// A button, option button or check box: its caption fitted to its box, as
// plain text (an ampersand stays an ampersand).
template <typename W>
class CaptionView : public ViewOf<W> {
public:
    CaptionView(Control& c, QWidget* parent, QStyle::SubElement textArea) : ViewOf<W>(c, parent), textArea_(textArea) {}

protected:
    void syncCaption() {
        W* widget = this->w();
        if (!fitted_.update(this->control().caption, widget->font(), textBox())) return;
        widget->setText(QString(fitted_.shown()).replace('&', QStringLiteral("&&")));
        widget->setToolTip(fitted_.whole());
    }
    QRect textBox() const override { return buttonTextBox(this->w(), textArea_); }

private:
    QStyle::SubElement textArea_;
    FittedText fitted_;
};

class ButtonView : public CaptionView<EnterPresses<QPushButton>> {
public:
    ButtonView(Control& c, QWidget* parent, ViewContext& ctx) : CaptionView(c, parent, QStyle::SE_PushButtonContents) {
        w()->setAutoDefault(false);
        w()->setCursor(Qt::PointingHandCursor);
        const auto& button = static_cast<const Button&>(c);
        QObject::connect(w(), &QPushButton::clicked, button.fileDialog ? fileClickSender(ctx, button, w()) : clickSender(ctx, c));
    }

protected:
    void syncContent() override { syncCaption(); }
};

class LabelView : public ViewOf<ClickableLabel> {
public:
    LabelView(Control& c, QWidget* parent, ViewContext& ctx) : ViewOf(c, parent) {
        w()->setTextFormat(Qt::PlainText);
        // The text comes fitted to the box, in lines of its own.
        w()->setWordWrap(false);
        w()->setIndent(0);
        w()->onClicked = clickSender(ctx, c);
    }

protected:
    void syncContent() override {
        if (fitted_.update(control().caption, w()->font(), textBox())) {
            w()->setText(fitted_.shown());
            w()->setToolTip(fitted_.whole());
        }
        const Qt::Alignment a = alignment(control().align);
        if (w()->alignment() != a) w()->setAlignment(a);
        setPointer(w(), control());
    }
    QRect textBox() const override { return w()->contentsRect(); }
    QString extraStyle() const override {
        if (!control().border) return {};
        QString style = "border: 2px inset #cdb48a; border-radius: 3px; padding: 0 5px;";
        if (!control().backColor) style += "background-color: #fffaf0;";
        return style;
    }

private:
    FittedText fitted_;
};

class OptionView : public CaptionView<EnterPresses<QRadioButton>> {
public:
    OptionView(Control& c, QWidget* parent, ViewContext& ctx) : CaptionView(c, parent, QStyle::SE_RadioButtonContents) {
        QButtonGroup*& group = ctx.optionGroups[c.container];
        if (!group) group = new QButtonGroup(parent->window());
        group_ = group;
        group_->addButton(w());
        QObject::connect(w(), &QRadioButton::clicked, clickSender(ctx, c));
    }

protected:
    void syncContent() override {
        syncCaption();
        const bool chosen = static_cast<OptionButton&>(control()).chosen();
        if (w()->isChecked() == chosen) return;
        // The model may have no option chosen, which an exclusive group
        // cannot show.
        group_->setExclusive(false);
        w()->setChecked(chosen);
        group_->setExclusive(true);
    }

private:
    QButtonGroup* group_;
};

class CheckView : public CaptionView<EnterPresses<QCheckBox>> {
public:
    CheckView(Control& c, QWidget* parent, ViewContext& ctx) : CaptionView(c, parent, QStyle::SE_CheckBoxContents) {
        QObject::connect(w(), &QCheckBox::clicked, clickSender(ctx, c));
    }

protected:
    void syncContent() override {
        syncCaption();
        const bool checked = static_cast<CheckBox&>(control()).checked;
        if (w()->isChecked() != checked) w()->setChecked(checked);
    }

};

class FrameView : public ViewOf<QGroupBox> {
public:
    FrameView(Control& c, QWidget* parent) : ViewOf(c, parent) {}

protected:
    void syncContent() override {
        const QString text = plainCaption(control().caption);
        if (w()->title() != text) w()->setTitle(text);
    }

};

// A line edit in which typing stops at the text box's length; text put in
// whole (a paste, an input method's commit) goes to the core uncut, and the
// screen judges it.
class LimitedLineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    int limit = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Keys held with Ctrl, Alt or Meta insert nothing (Ctrl and + zooms).
        const bool inserts = !event->text().isEmpty() && event->text().at(0).isPrint() && !event->matches(QKeySequence::Paste) &&
                             !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (limit > 0 && inserts && !hasSelectedText() && text().size() >= limit) {
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
};

class LineView : public ViewOf<LimitedLineEdit> {
public:
    LineView(Control& c, QWidget* parent, ViewContext& ctx) : ViewOf(c, parent) {
        w()->setAttribute(Qt::WA_InputMethodEnabled);
        // Only the player's edits go to the core; text the core sets does not
        // come back as an event.
        QObject::connect(w(), &QLineEdit::textEdited, [&sink = ctx.sink, screen = ctx.screen, name = c.name()](const QString& text) {
            sink.type(screen, name, text.toStdString());
        });
    }

protected:
    void syncContent() override {
        auto& box = static_cast<TextBox&>(control());
        const QString text = qs(box.text);
        if (w()->text() != text) w()->setText(text);
        if (w()->isReadOnly() != box.readOnly) w()->setReadOnly(box.readOnly);
        const Qt::Alignment a = alignment(box.align);
        if (w()->alignment() != a) w()->setAlignment(a);
        w()->limit = box.maxLength;
    }

};

class MultiLineView : public ViewOf<QPlainTextEdit> {
public:
    MultiLineView(Control& c, QWidget* parent, ViewContext& ctx) : ViewOf(c, parent) {
        w()->setAttribute(Qt::WA_InputMethodEnabled);
        QObject::connect(w(), &QPlainTextEdit::textChanged, [this, &sink = ctx.sink, screen = ctx.screen, name = c.name()] {
            if (!syncing_) sink.type(screen, name, w()->toPlainText().toStdString());
        });
    }

protected:
    void syncContent() override {
        auto& box = static_cast<TextBox&>(control());
        const QString text = qs(box.text);
        if (w()->toPlainText() != text) {
            syncing_ = true;
            w()->setPlainText(text);
            syncing_ = false;
        }
        if (w()->isReadOnly() != box.readOnly) w()->setReadOnly(box.readOnly);
    }

private:
    bool syncing_ = false;
};

int chosenIndex(const QComboBox* combo) { return combo->currentIndex(); }
int chosenIndex(const QListWidget* list) { return list->currentRow(); }
void setChosenIndex(QComboBox* combo, int index) { combo->setCurrentIndex(index); }
void setChosenIndex(QListWidget* list, int index) { list->setCurrentRow(index); }

// A drop-down list (QComboBox) or a list box (QListWidget): the same items
// and choice in two kinds of widget.
template <typename W>
class ListView : public ViewOf<W> {
public:
    ListView(Control& c, QWidget* parent, ViewContext& ctx) : ViewOf<W>(c, parent) {
        auto send = [&sink = ctx.sink, screen = ctx.screen, name = c.name()](int index) { sink.chooseIndex(screen, name, index); };
        // Only the player's choices: the list's own changes below are silenced.
        if constexpr (std::is_same_v<W, QComboBox>) {
            QObject::connect(this->w(), &QComboBox::activated, send);
        } else {
            QObject::connect(this->w(), &QListWidget::currentRowChanged, send);
            // A double-click or Enter, as the platform activates an item; the
            // item is chosen first should the core not have it yet.
            auto activate = [this, send, &sink = ctx.sink, screen = ctx.screen, name = c.name()](const QModelIndex& index) {
                if (static_cast<ListControl&>(this->control()).chosen != index.row()) send(index.row());
                sink.activate(screen, name);
            };
            QObject::connect(this->w(), &QListWidget::activated, activate);
        }
    }

protected:
    void syncContent() override {
        auto& list = static_cast<ListControl&>(this->control());
        W* widget = this->w();
        const QSignalBlocker quiet(widget);
        if (items_ != list.items) {
            items_ = list.items;
            widget->clear();
            for (const std::string& item : items_) widget->addItem(qs(item));
        }
        if (chosenIndex(widget) != list.chosen) setChosenIndex(widget, list.chosen);
    }
    bool paintsBackColour() const override { return false; }

private:
    std::vector<std::string> items_;
};

class PictureBoxView : public ViewOf<PictureView> {
public:
    PictureBoxView(Control& c, QWidget* parent, ViewContext& ctx) : ViewOf(c, parent) {
        QObject::connect(w(), &PictureView::clicked, clickSender(ctx, c));
    }

protected:
    void syncContent() override {
        auto& box = static_cast<PictureBox&>(control());
        w()->setZoom(scale().factor());
        w()->setPicture(box.picture);
        w()->setStretch(box.stretch);
        w()->setBorder(box.border);
        w()->setBackColour(box.backColor);
        w()->setCaption(qs(box.caption));
        setPointer(w(), box);
    }
    bool paintsBackColour() const override { return false; }

};

}  // namespace

QString plainCaption(const std::string& caption) { return QString::fromStdString(caption).replace('&', "&&"); }

FilePicker& filePicker() {
    static FilePicker picker = [](QWidget* parent, const QString& title, const QString& filter) {
        const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        look::readyIndicators();  // the dialog's own drop-down lists
        return QFileDialog::getOpenFileName(parent, title, pictures, filter);
    };
    return picker;
}

ControlView::ControlView(Control& control, QWidget* widget) : control_(control), widget_(widget) {
    widget_->setObjectName(QString::fromStdString(control_.name()));
}

void ControlView::sync(const Scale& scale) {
    if (!widget_) return;
    scale_ = scale;
    const QRect geometry = scale.rect(control_.geometry);
    if (widget_->geometry() != geometry) widget_->setGeometry(geometry);
    syncStyle();
    syncFont();
    syncContent();
    pulses_.follow(control_, widget_);
    if (widget_->isEnabled() != control_.enabled) widget_->setEnabled(control_.enabled);
    if (widget_->isVisibleTo(widget_->parentWidget()) != control_.visible) widget_->setVisible(control_.visible);
}

void ControlView::syncStyle() {
    QString rules;
    if (control_.foreColor) rules += "color: " + look::cssColour(*control_.foreColor) + ";";
    if (control_.backColor && paintsBackColour()) rules += "background-color: " + look::cssColour(*control_.backColor) + ";";
    rules += look::scaledStyle(extraStyle(), scale_);
    QString style;
    if (!rules.isEmpty()) style = "#" + widget_->objectName() + " {" + rules + "}";
    if (control_.foreColor) style += "#" + widget_->objectName() + ":disabled { color: #a89a88; }";
    if (style == style_) return;
    style_ = style;
    widget_->setStyleSheet(style);
}

void ControlView::syncFont() {
    QFont font = look::gameFont(control_.fontSize, control_.bold, scale_);
    // The box a text is drawn in shows once the style sheet is in force.
    widget_->ensurePolished();
    const QRect box = textBox();
    if (box.isValid()) font = fontForHeight(font, box.height());
    if (widget_->font() != font) widget_->setFont(font);
}

std::unique_ptr<ControlView> makeView(Control& control, QWidget* parent, ViewContext& context) {
    if (control.type() == ControlType::ComboBox || control.type() == ControlType::CheckBox) look::readyIndicators();
    switch (control.type()) {
    case ControlType::Button: return std::make_unique<ButtonView>(control, parent, context);
    case ControlType::Label: return std::make_unique<LabelView>(control, parent, context);
    case ControlType::OptionButton: return std::make_unique<OptionView>(control, parent, context);
    case ControlType::CheckBox: return std::make_unique<CheckView>(control, parent, context);
    case ControlType::Frame: return std::make_unique<FrameView>(control, parent);
    case ControlType::TextBox:
        if (static_cast<TextBox&>(control).multiLine) return std::make_unique<MultiLineView>(control, parent, context);
        return std::make_unique<LineView>(control, parent, context);
    case ControlType::ComboBox: return std::make_unique<ListView<QComboBox>>(control, parent, context);
    case ControlType::ListBox: return std::make_unique<ListView<QListWidget>>(control, parent, context);
    case ControlType::PictureBox:
    case ControlType::Image: return std::make_unique<PictureBoxView>(control, parent, context);
    case ControlType::Gauge: return std::make_unique<GaugeView>(control, parent);
    case ControlType::Timer: return nullptr;
    }
    return nullptr;
}

}  // namespace kestrava
