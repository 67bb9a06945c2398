/*
 * Builds the language window and draws the 20×14 icons it shows beside each language name. Flags
 * come from a table of layouts and colour lists and are drawn with QPainter; any name not in the
 * table gets a drawn globe instead. The window lists every language file found, shows the
 * translators of the current entry, and on OK stores the choice and restarts only after a Yes to
 * the confirmation. The Help menu row opens it as a tool window.
 */
#include "appearance/gui/FormLanguage.h"

#include "commands/gui/ToolWindowSupport.h"
#include "core/Languages.h"
#include "core/gui/AppForm.h"
#include "core/gui/CommandTable.h"

#include <QComboBox>
#include <algorithm>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>

namespace {
const CommandRegistrar languageRows({
    menuItem("Language1", "Help", "Language...", Language1Click, 15, nullptr, "Language"),
});

// Shown as the target of the link label near the bottom of the window; activating the link passes
// it to the platform's URL opener.
const char kTranslationPage[] = "https://tessary.invalid/scrivora/translate";

// Flags drawn here: stripes, Nordic crosses, a few simple emblems.
enum class Layout { Horizontal, Vertical, NordicCross, Disc, Other };
// Each entry pairs an exact, case-sensitive language name with how its colours are used.
// Horizontal and Vertical take any number of stripes, NordicCross needs at least two colours, Disc
// exactly two, and Other none, because drawOther paints those by name.
struct Flag {
    const char *language;
    Layout layout;
    std::initializer_list<QRgb> colours;
};
const Flag kFlags[] = {
    {"German", Layout::Horizontal, {0x000000, 0xDD0000, 0xFFCE00}},
    {"Russian", Layout::Horizontal, {0xFFFFFF, 0x0039A6, 0xD52B1E}},
    {"Bulgarian", Layout::Horizontal, {0xFFFFFF, 0x00966E, 0xD62612}},
    {"Hungarian", Layout::Horizontal, {0xCD2A3E, 0xFFFFFF, 0x436F4D}},
    {"Dutch", Layout::Horizontal, {0xAE1C28, 0xFFFFFF, 0x21468B}},
    {"Ukrainian", Layout::Horizontal, {0x0057B7, 0xFFD700}},
    {"Polish", Layout::Horizontal, {0xFFFFFF, 0xDC143C}},
    {"Spanish", Layout::Horizontal, {0xAA151B, 0xF1BF00, 0xF1BF00, 0xAA151B}},
    {"Catalan", Layout::Horizontal, {0xFCDD09, 0xDA121A, 0xFCDD09, 0xDA121A, 0xFCDD09, 0xDA121A, 0xFCDD09,
                                     0xDA121A, 0xFCDD09}},
    {"French", Layout::Vertical, {0x0055A4, 0xFFFFFF, 0xEF4135}},
    {"Italian", Layout::Vertical, {0x009246, 0xFFFFFF, 0xCE2B37}},
    {"Romanian", Layout::Vertical, {0x002B7F, 0xFCD116, 0xCE1126}},
    {"Finnish", Layout::NordicCross, {0xFFFFFF, 0x003580}},
    {"Swedish", Layout::NordicCross, {0x006AA7, 0xFECC02}},
    {"Norwegian", Layout::NordicCross, {0xBA0C2F, 0xFFFFFF, 0x00205B}},
    {"Japanese", Layout::Disc, {0xFFFFFF, 0xBC002D}},
    {"Hindi", Layout::Other, {}},
    {"Czech", Layout::Other, {}},
    {"Turkish", Layout::Other, {}},
};

// Returns a five-pointed star as ten points that alternate between the full radius and 0.4 of it.
// The first point is straight up at -π/2, and each next point turns by π/5 (36°).
QPolygonF star(QPointF centre, qreal radius)
{
    QPolygonF p;
    for (int i = 0; i < 10; ++i) {
        const qreal r = i % 2 ? radius * 0.4 : radius;
        const qreal a = -M_PI / 2 + i * M_PI / 5;
        p << centre + QPointF(r * std::cos(a), r * std::sin(a));
    }
    return p;
}

// Paints the three Layout::Other flags by name. Any other name paints nothing, which leaves only
// drawFlag's frame on a transparent background.
void drawOther(QPainter &p, const QString &language, const QRectF &r)
{
    if (language == QLatin1String("Hindi")) {
        const qreal h = r.height() / 3;
        p.fillRect(QRectF(0, 0, r.width(), h), QColor(0xFF9933));
        p.fillRect(QRectF(0, h, r.width(), h), Qt::white);
        p.fillRect(QRectF(0, 2 * h, r.width(), h), QColor(0x138808));
        p.setPen(QPen(QColor(0x000080), 1));
        p.drawEllipse(r.center(), h / 2 - 0.5, h / 2 - 0.5);
    } else if (language == QLatin1String("Czech")) {
        p.fillRect(QRectF(0, 0, r.width(), r.height() / 2), Qt::white);
        p.fillRect(QRectF(0, r.height() / 2, r.width(), r.height() / 2), QColor(0xD7141A));
        p.setBrush(QColor(0x11457E));
        p.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(r.width() / 2, r.height() / 2), QPointF(0, r.height())}));
    } else if (language == QLatin1String("Turkish")) {
        p.fillRect(r, QColor(0xE30A17));
        const qreal h = r.height();
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(h * 0.55, h / 2), h * 0.3, h * 0.3);
        p.setBrush(QColor(0xE30A17));
        p.drawEllipse(QPointF(h * 0.62, h / 2), h * 0.24, h * 0.24);
        p.setBrush(Qt::white);
        p.drawPolygon(star(QPointF(h * 0.98, h / 2), h * 0.14));
    }
}

// The pixmap is filled transparent before painting so nothing shows through where a layout leaves
// gaps. Every flag then gets a translucent one-pixel frame drawn last, on top of its fill.
QPixmap drawFlag(const Flag &flag)
{
    QPixmap pm(20, 14);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRectF r(0, 0, 20, 14);
    const QList<QRgb> c(flag.colours);
    switch (flag.layout) {
    // Stripe i starts at height·i/n and is made 0.5 px taller than height/n, so neighbouring
    // stripes overlap and no antialiased seam shows. With three colours on 14 px the tops are 0,
    // 4.67 and 9.33, and each stripe is 5.17 px tall.
    case Layout::Horizontal:
        for (qsizetype i = 0; i < c.size(); ++i)
            p.fillRect(QRectF(0, r.height() * i / c.size(), r.width(), r.height() / c.size() + 0.5), QColor(c[i]));
        break;
    case Layout::Vertical:
        for (qsizetype i = 0; i < c.size(); ++i)
            p.fillRect(QRectF(r.width() * i / c.size(), 0, r.width() / c.size() + 0.5, r.height()), QColor(c[i]));
        break;
    // The cross bars are 4 px wide at x 5–9 and y 5–9. A third colour adds a 2 px inner cross
    // centred in them at x 6–8 and y 6–8.
    case Layout::NordicCross:
        p.fillRect(r, QColor(c[0]));
        p.fillRect(QRectF(5, 0, 4, 14), QColor(c[1]));
        p.fillRect(QRectF(0, 5, 20, 4), QColor(c[1]));
        if (c.size() > 2) {
            p.fillRect(QRectF(6, 0, 2, 14), QColor(c[2]));
            p.fillRect(QRectF(0, 6, 20, 2), QColor(c[2]));
        }
        break;
    case Layout::Disc:
        p.fillRect(r, QColor(c[0]));
        p.setBrush(QColor(c[1]));
        p.drawEllipse(r.center(), 4, 4);
        break;
    case Layout::Other:
        drawOther(p, QString::fromLatin1(flag.language), r);
        break;
    }
    p.setPen(QColor(0, 0, 0, 90));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    return pm;
}

QPixmap drawGlobe()
{
    QPixmap pm(20, 14);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x2A6EBB), 1));
    p.setBrush(QColor(0xDCEBFA));
    const QPointF c(10, 7);
    p.drawEllipse(c, 6, 6);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 2.5, 6);
    p.drawLine(QPointF(4, 7), QPointF(16, 7));
    return pm;
}
}

// Linear search over kFlags. Each call draws a new pixmap rather than reusing one.
QIcon languageIcon(const QString &name)
{
    for (const Flag &flag : kFlags)
        if (name == QLatin1String(flag.language))
            return QIcon(drawFlag(flag));
    return QIcon(drawGlobe());
}

// Writes the settings file right away, so the choice survives the restart that follows in okClick.
void SetLanguageFile(TAppForm &f, const QString &fileName)
{
    f.settings().setText(Setting::LanguageFile, fileName);
    f.settings().UpdateFile();
}

void Language1Click(TAppForm &f) { openToolWindow<TFormLanguage>(f); }

TFormLanguage::TFormLanguage(TAppForm &form) : QDialog(&form), m_form(form)
{
    setObjectName(QStringLiteral("FormLanguage"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(Translate("User Interface Language:"), this));
    m_languages = new QComboBox(this);
    m_languages->setObjectName(QStringLiteral("LanguageList"));
    m_languages->setIconSize(QSize(20, 14));
    // English is always listed even without a file. File names ending in ".lang.txt" lose those 9
    // characters, so "German.lang.txt" becomes "German". Names already in the list are skipped,
    // and the list is sorted ignoring case.
    QStringList names{QStringLiteral("English")};
    for (const QString &file : languageState().files) {
        const QString name = file.endsWith(QLatin1String(".lang.txt")) ? file.chopped(9) : file;
        if (!names.contains(name))
            names << name;
    }
    names.sort(Qt::CaseInsensitive);
    for (const QString &name : names)
        m_languages->addItem(languageIcon(name), name);
    layout->addWidget(m_languages);
    layout->addWidget(new QLabel(Translate("Translated by:"), this));
    m_translators = new QPlainTextEdit(this);
    m_translators->setObjectName(QStringLiteral("TranslatorsMemo"));
    m_translators->setReadOnly(true);
    m_translators->setContextMenuPolicy(Qt::CustomContextMenu);
    // The memo is read-only, so its own context menu is replaced by one offering only Copy and
    // Select All.
    connect(m_translators, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu menu(this);
        menu.addAction(Translate("Copy"), m_translators, &QPlainTextEdit::copy);
        menu.addAction(Translate("Select All"), m_translators, &QPlainTextEdit::selectAll);
        menu.exec(m_translators->mapToGlobal(at));
    });
    layout->addWidget(m_translators);
    auto *link = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>")
                                .arg(QLatin1String(kTranslationPage), Translate("Contribute to Translation").toHtmlEscaped()),
                            this);
    link->setObjectName(QStringLiteral("TranslationLink"));
    link->setTextFormat(Qt::RichText);
    connect(link, &QLabel::linkActivated, this, [this](const QString &url) { m_form.platform().openUrl(QUrl(url)); });
    layout->addWidget(link);
    auto *ok = new QPushButton(Translate("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TFormLanguage::okClick);
    layout->addWidget(ok, 0, Qt::AlignRight);

    // A current name that is not in the list makes findText return -1. std::max then clamps that
    // to 0, selecting the first sorted entry.
    const QString current = languageState().currentName.isEmpty() ? QStringLiteral("English")
                                                                   : languageState().currentName;
    m_languages->setCurrentIndex(std::max(0, m_languages->findText(current)));
    // The selection at opening is recorded so okClick can tell whether anything changed. The
    // index-change signal is connected only after this, so setting the initial index does not run
    // showTranslators twice.
    m_startChoice = m_languages->currentText();
    showTranslators();
    connect(m_languages, &QComboBox::currentIndexChanged, this, &TFormLanguage::showTranslators);
    resize(320, 300);
    setupToolWindow(this, Translate("Language"), true);
}

// English gets a fixed translator list. For any other name the file folder + name + ".lang.txt" is
// read and parsed; if it cannot be opened, the memo is left empty.
void TFormLanguage::showTranslators()
{
    const QString name = m_languages->currentText();
    QStringList names;
    if (name == QLatin1String("English")) {
        names << QStringLiteral("Tessary");
    } else {
        QFile file(languageState().folder + name + QStringLiteral(".lang.txt"));
        if (file.open(QIODevice::ReadOnly))
            names = translatorsOf(parseLanguageFile(file.readAll()));
    }
    m_translators->setPlainText(names.join(u'\n'));
}

void TFormLanguage::okClick()
{
    const QString choice = m_languages->currentText();
    // An unchanged choice just closes the window, with no question and no settings write.
    if (choice == m_startChoice) {
        close();
        return;
    }
    MessageRequest req;
    req.message = Translate("Restart Application?");
    req.kind = DialogKind::Confirmation;
    req.title = Translate("Confirmation");
    req.buttons = {DialogButton::Yes, DialogButton::No};
    req.captions = {Translate("Yes"), Translate("No")};
    // Answering No leaves the window open so another language can still be picked.
    if (m_form.dialogs().message(this, req) != DialogButton::Yes)
        return;
    // The stored value is the display name with ".lang.txt" added back on. The window closes
    // before the restart request.
    SetLanguageFile(m_form, choice + QStringLiteral(".lang.txt"));
    close();
    m_form.restartApplication();
}
