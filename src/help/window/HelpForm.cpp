#include "help/window/HelpForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <algorithm>

#include "help/SearchWords.h"
#include "help/window/PresentationForm.h"
#include "ui/Appearance.h"
#include "ui/Artwork.h"
#include "ui/ButtonRow.h"
#include "ui/SkinColors.h"
#include "ui/SkinnedButton.h"
#include "ui/SkinnedButtonSet.h"

namespace kelvo {

namespace {

constexpr QSize ClientSize(760, 534);
constexpr int HeadingRole = Qt::UserRole;  // the heading's place in the page

// The page's colours: the document's own ink and headings on white paper.
const QColor Ink(32, 32, 32);
const QColor Heading1Colour(16, 56, 112);
const QColor Heading2Colour(176, 88, 16);
const QColor TableHead(16, 56, 112);

// Buttons Previous to Presentation.
const RowButton ButtonRow[4] = {
    {"Précédent", {448, 508, 81, 17}, "Aller au passage précédent qui contient le texte cherché"},
    {"Suivant", {556, 508, 81, 17}, "Aller au passage suivant qui contient le texte cherché"},
    {"Fermer", {663, 508, 81, 17}, "Fermer l'aide"},
    {"Présentation", {32, 468, 200, 18}, "Revoir la présentation du test en quelques pages"},
};

QTextCharFormat Char_Format(double points, bool bold, const QColor& colour)
{
    QTextCharFormat f;
    f.setFont(Layout_Font("Arial", points, bold));
    f.setForeground(colour);
    return f;
}

void Insert_Spans(QTextCursor& cursor, const std::vector<HelpSpan>& spans, const QTextCharFormat& base)
{
    for (const HelpSpan& s : spans) {
        QTextCharFormat f = base;
        if (s.bold)
            f.setFontWeight(QFont::Bold);
        // A line break inside a paragraph stays in it.
        cursor.insertText(Text(s.text).replace('\n', QChar::LineSeparator), f);
    }
}

// A table longer than this is made of parts of this many rows, one under
// the other: a table is laid out as a whole, so a long one would keep the
// window from showing until every row is laid out; parts are laid out as
// the page is, the first screen first and the rest in the background.
constexpr int TablePartRows = 100;

// The share of the width of each of `columns` columns, after their longest
// texts: the parts of a long table share them, and so line up.
QList<QTextLength> Column_Widths(std::vector<HelpBlock>::const_iterator from, std::vector<HelpBlock>::const_iterator to,
                                 size_t columns)
{
    std::vector<double> longest(columns, 1);
    for (auto row = from; row != to; ++row)
        for (size_t c = 0; c < columns; ++c) {
            size_t length = 0;
            for (const HelpSpan& s : row->cells[c])
                length += s.text.size();
            longest[c] = std::max(longest[c], std::min(static_cast<double>(length), 60.0));
        }
    double total = 0;
    for (const double l : longest)
        total += l;
    QList<QTextLength> widths;
    for (const double l : longest)
        widths.append(QTextLength(QTextLength::PercentageLength, 100 * l / total));
    return widths;
}

// The rows [from, to), all of as many cells, as a table at the cursor, the
// first row heading it; the cursor is left after it.
void Insert_Table(QTextCursor& cursor, std::vector<HelpBlock>::const_iterator from,
                  std::vector<HelpBlock>::const_iterator to)
{
    const QTextCharFormat tableHead = Char_Format(9, true, Qt::white);
    const QTextCharFormat tableBody = Char_Format(9, false, Ink);
    const int columns = static_cast<int>(from->cells.size());
    const int rows = static_cast<int>(to - from);
    QTextTableFormat format;
    format.setCellPadding(4);
    format.setCellSpacing(0);
    format.setBorder(1);
    format.setBorderBrush(QColor(150, 160, 172));
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderCollapse(true);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    if (rows > TablePartRows)
        format.setColumnWidthConstraints(Column_Widths(from, to, from->cells.size()));
    for (int first = 0; first < rows; first += TablePartRows) {
        if (first > 0) {
            // Between two parts, a paragraph of no height.
            QTextBlockFormat seam;
            seam.setLineHeight(0, QTextBlockFormat::FixedHeight);
            cursor.insertBlock(seam);
        }
        // Every table is made at its full size in one step: its grid is made
        // again after every row added.
        const int count = std::min(TablePartRows, rows - first);
        QTextTable* table = cursor.insertTable(count, columns, format);
        for (int r = 0; r < count; ++r, ++from)
            for (int c = 0; c < columns; ++c) {
                QTextTableCell cell = table->cellAt(r, c);
                const bool head = first + r == 0;
                if (head) {
                    QTextCharFormat f = cell.format();
                    f.setBackground(TableHead);
                    cell.setFormat(f);
                }
                QTextCursor in = cell.firstCursorPosition();
                Insert_Spans(in, from->cells[static_cast<size_t>(c)], head ? tableHead : tableBody);
            }
        cursor.movePosition(QTextCursor::End);
    }
}

}  // namespace

QString Accent_Blind_Pattern(const QString& text)
{
    static const QString Letters[] = {
        "aàâäáã", "cç", "eéèêë", "iîïíì", "oôöóòõ", "uùûüú", "yÿý", "nñ",
    };
    QString pattern;
    for (const QChar c : text) {
        const QString base = c.toLower().decomposition().isEmpty() ? QString(c.toLower())
                                                                   : QString(c.toLower().decomposition().at(0));
        QString variants;
        for (const QString& group : Letters)
            if (group.startsWith(base))
                variants = group;
        pattern += variants.isEmpty() ? QRegularExpression::escape(QString(c)) : "[" + variants + "]";
    }
    return pattern;
}

QString Search_Pattern(const QString& text)
{
    QStringList names;
    for (const std::string& word : Search_Words(text.toStdString()))
        names << Accent_Blind_Pattern(Text(word));
    return names.join('|');
}

HelpForm::HelpForm(QWidget* owner, const Skin& skin, const SkinPictures& pictures, const std::vector<HelpBlock>& blocks)
    : SkinnedWindow(owner, Kind::Main, "Kelvo\u00a0: Aide", ClientSize, skin), pictures_(pictures)
{
    setWindowIcon(WindowIcon());
    setAttribute(Qt::WA_DeleteOnClose);
    Build_Layout();
    Set_Background(pictures.SkinImg2[Skin_Picture()], Bgr(palette::Grey));
    Buttons().Reset_Buttons();
    Fill_Page(blocks);

    connect(&Buttons(), &SkinnedButtonSet::Clicked, this, &HelpForm::Click_Button);
    connect(headings_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (!item)
            return;
        QTextCursor at(page_->document());
        at.setPosition(item->data(HeadingRole).toInt());
        page_->setTextCursor(at);
        // The heading at the top of the page.
        page_->verticalScrollBar()->setValue(page_->verticalScrollBar()->maximum());
        page_->ensureCursorVisible();
    });
    connect(search_, &QLineEdit::returnPressed, this, [this] { Find(search_->text()); });
    connect(search_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Typing searches from the start of the current find.
        QTextCursor from = page_->textCursor();
        from.setPosition(std::min(from.position(), from.anchor()));
        page_->setTextCursor(from);
        if (text.isEmpty())
            status_->clear();
        else
            Find(text);
    });
    Close_On_Escape();
    // The search has the keyboard: the list of headings, given it, would go
    // to the first chapter.
    search_->setFocus();
    Centre_On_Screen();
}

void HelpForm::Build_Layout()
{
    Caption("AIDE", {32, 8}, Layout_Font("Tahoma", 9.75, true), palette::Yellow);

    headings_ = new QListWidget(this);
    headings_->setGeometry(32, 36, 200, 424);
    headings_->setFont(Layout_Font("Tahoma", 8.25, true));
    headings_->setCursor(HandCursor());
    headings_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    headings_->setTextElideMode(Qt::ElideRight);
    const QColor selection = Bgr(Readable_Button_Colour(Skin_Picture(), 5));
    headings_->setStyleSheet(QString("QListWidget { background: rgba(0, 0, 0, 120); color: white;"
                                     " border: 1px solid #C0C0C0; }"
                                     "QListWidget::item { padding: 3px 2px; }"
                                     "QListWidget::item:selected { background: %1; color: white; }")
                                 .arg(selection.name()));

    page_ = new QTextBrowser(this);
    page_->setGeometry(240, 36, 488, 452);
    page_->setOpenLinks(false);
    page_->setStyleSheet("QTextBrowser { background: white; border: 1px solid #C0C0C0; }");
    page_->document()->setDocumentMargin(14);

    const QFont caption = Layout_Font("Tahoma", 9, true);
    // On the foot of the picture, in the colour that reads there.
    Caption("Rechercher\u00a0:", {32, 509}, caption, Foot_Label_Colour(skin_.SkinType));
    search_ = new QLineEdit(this);
    search_->setGeometry(120, 506, 200, 20);
    search_->setFont(Layout_Font("Tahoma", 8.25));
    search_->setClearButtonEnabled(true);
    search_->setPlaceholderText("un mot du guide");
    search_->setStyleSheet("QLineEdit { background: white; color: black; }");

    status_ = new QLabel(this);
    status_->setGeometry(328, 508, 116, 17);
    status_->setFont(Layout_Font("Tahoma", 8.25, true));
    Colour_Label(status_, Foot_Label_Colour(skin_.SkinType));

    SkinnedButtonSet* buttons = Make_Buttons(Previous, Presentation);
    Add_Button_Row(*buttons, this, Previous, ButtonRow);
    setTabOrder(search_, Buttons().Button(Previous));
}

void HelpForm::Fill_Page(const std::vector<HelpBlock>& blocks)
{
    // The page is built in one edit, laid out once at its end: laid out
    // after every change, as a table is as a whole, a long table cost its
    // rows squared.
    QTextDocument* doc = page_->document();
    doc->setUndoRedoEnabled(false);
    doc->clear();
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    const QTextCharFormat body = Char_Format(10, false, Ink);
    bool first = true;
    QList<QListWidgetItem*> headings;

    for (auto at = blocks.begin(); at != blocks.end();) {
        const HelpBlock& block = *at;
        if (block.kind == HelpBlockKind::TableRow) {
            // The rows that follow with as many cells make one table.
            const size_t columns = block.cells.size();
            const auto end = std::find_if(at, blocks.end(), [columns](const HelpBlock& b) {
                return b.kind != HelpBlockKind::TableRow || b.cells.size() != columns;
            });
            if (!first)
                cursor.insertBlock();
            first = false;
            Insert_Table(cursor, at, end);
            at = end;
            continue;
        }

        QTextBlockFormat paragraph;
        paragraph.setAlignment(block.centred ? Qt::AlignHCenter : Qt::AlignLeft);
        QTextCharFormat format = body;
        switch (block.kind) {
        case HelpBlockKind::Title:
            format = Char_Format(22, true, Heading1Colour);
            paragraph.setAlignment(Qt::AlignHCenter);
            paragraph.setBottomMargin(4);
            break;
        case HelpBlockKind::Heading1:
            format = Char_Format(14, true, Heading1Colour);
            paragraph.setTopMargin(16);
            paragraph.setBottomMargin(6);
            break;
        case HelpBlockKind::Heading2:
            format = Char_Format(11.5, true, Heading2Colour);
            paragraph.setTopMargin(10);
            paragraph.setBottomMargin(4);
            break;
        case HelpBlockKind::Bullet:
            paragraph.setLeftMargin(22);
            paragraph.setTextIndent(-12);
            paragraph.setBottomMargin(3);
            break;
        default:
            paragraph.setBottomMargin(6);
            break;
        }
        if (first)
            cursor.setBlockFormat(paragraph);
        else
            cursor.insertBlock(paragraph);
        first = false;
        if (block.kind == HelpBlockKind::Bullet)
            cursor.insertText("•\u00a0\u00a0", format);
        if (block.kind == HelpBlockKind::Heading1 || block.kind == HelpBlockKind::Heading2) {
            const QString text = Text(block.Text());
            auto* item = new QListWidgetItem(block.kind == HelpBlockKind::Heading2 ? "    " + text : text);
            item->setToolTip(text);
            item->setData(HeadingRole, cursor.position());
            headings.append(item);
        }
        Insert_Spans(cursor, block.cells.empty() ? std::vector<HelpSpan>{} : block.cells.front(), format);
        ++at;
    }
    cursor.endEditBlock();
    page_->moveCursor(QTextCursor::Start);
    // The list, filled in one step before it is ever shown.
    for (QListWidgetItem* item : headings)
        headings_->addItem(item);
}

bool HelpForm::Find(const QString& text, bool backwards)
{
    if (text.isEmpty())
        return false;
    const QRegularExpression pattern(Search_Pattern(text), QRegularExpression::CaseInsensitiveOption);
    const QTextDocument::FindFlags flags = backwards ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    QTextCursor found = page_->document()->find(pattern, page_->textCursor(), flags);
    if (found.isNull()) {
        // Round the end of the document.
        QTextCursor from(page_->document());
        if (backwards)
            from.movePosition(QTextCursor::End);
        found = page_->document()->find(pattern, from, flags);
    }
    if (found.isNull()) {
        status_->setText("Introuvable");
        return false;
    }
    status_->clear();
    page_->setTextCursor(found);
    page_->ensureCursorVisible();
    return true;
}

void HelpForm::Click_Button(int index)
{
    switch (index) {
    case Previous:
    case Next:
        Find(search_->text(), index == Previous);
        Buttons().Reset_Buttons();
        break;
    case Close:
        close();
        break;
    case Presentation:
        Open_Presentation(this, skin_, pictures_);
        Buttons().Reset_Buttons();
        break;
    default:
        break;
    }
}

void HelpForm::Paint_Over(QPainter& p)
{
    const auto frame = Notched_Frame(QRect(16, 16, 729, 481));
    Draw_Frame(p, frame, palette::LightGrey, 2, Qt::FlatCap);
}

}  // namespace kelvo
