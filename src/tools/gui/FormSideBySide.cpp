// The "Compare Side by Side" chooser (see FormSideBySide.h).
#include "tools/gui/FormSideBySide.h"

#include "core/Translate.h"
#include "core/gui/AppForm.h"
#include "tools/gui/FormTextCompare.h"

#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>

#include <stdexcept>

namespace {
// Read and write for the owner only, nothing for group or others; this is applied to both scratch
// files.
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
}

TFormSideBySide::TFormSideBySide(TAppForm &owner) : QWidget(&owner, Qt::Window), m_owner(&owner)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("FormSideBySide"));
    setWindowTitle(Translate("Compare Side by Side"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox1->setMinimumWidth(260);
    auto *compare = new QPushButton(Translate("Compare"), this);
    compare->setObjectName(QStringLiteral("Button1"));
    compare->setDefault(true);
    auto *cancel = new QPushButton(Translate("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Button2"));
    connect(compare, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    // Escape closes the chooser just as Cancel does.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);

    auto *layout = new QGridLayout(this);
    layout->addWidget(ComboBox1, 0, 0, 1, 2);
    layout->addWidget(ComboBox2, 1, 0, 1, 2);
    layout->addWidget(compare, 2, 0);
    layout->addWidget(cancel, 2, 1);

    TimerRefresh.setInterval(1000);
    connect(&TimerRefresh, &QTimer::timeout, this, [this] { TimerRefreshTimer(); });
    // The lists are filled once now; after this the timer refreshes them only while the window is
    // inactive.
    TimerRefreshTimer();
}

void TFormSideBySide::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    // Tabs change only while the user is elsewhere.
    if (e->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            TimerRefresh.stop();
        else
            TimerRefresh.start();
    }
}

void TFormSideBySide::TimerRefreshTimer()
{
    if (!m_owner)
        return;
    // The current captions are kept before the lists are rebuilt, so a choice survives a refresh.
    // With tabs a, b, a and a chosen before, the choice lands on index 2.
    const QString chosen1 = ComboBox1->currentText();
    const QString chosen2 = ComboBox2->currentText();
    QStringList captions;
    for (int i = 0; i < m_owner->tabBar()->count(); ++i)
        captions << m_owner->tabBar()->tabText(i);
    for (QComboBox *c : {ComboBox1, ComboBox2}) {
        c->clear();
        c->addItems(captions);
    }
    // By default the lists show the first two tabs. With one tab both lists show it, and with none
    // both show nothing (-1).
    ComboBox1->setCurrentIndex(captions.isEmpty() ? -1 : 0);
    ComboBox2->setCurrentIndex(captions.size() >= 2 ? 1 : captions.isEmpty() ? -1 : 0);
    // The tab chosen before keeps its place; of equal captions, the last.
    if (const int i = int(captions.lastIndexOf(chosen1)); !chosen1.isEmpty() && i >= 0)
        ComboBox1->setCurrentIndex(i);
    if (const int i = int(captions.lastIndexOf(chosen2)); !chosen2.isEmpty() && i >= 0)
        ComboBox2->setCurrentIndex(i);
}

bool TFormSideBySide::saveScratch(int position, const QString &fileName)
{
    try {
        // Every failure goes through the single catch below, which shows the file name and the
        // reason and returns false.
        if (position < 0 || position >= m_owner->tabBar()->count())
            throw std::runtime_error(Translate("The tab is no longer open.").toStdString());
        // The atomic save keeps an existing file's permissions: make it
        // private before the document's text goes in.
        if (!QFile::exists(fileName)) {
            // A new file is created empty with owner-only permissions before any text is written
            // to it.
            QFile f(fileName);
            if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(kOwnerOnly))
                throw std::runtime_error(f.errorString().toStdString());
        }
        // The permissions are set here for a file that already existed, and once more after the
        // save in case the save replaced the file.
        QFile::setPermissions(fileName, kOwnerOnly);
        m_owner->MemoLinesSaveToFile(m_owner->tagAt(position), fileName, TextEncoding::Utf8Bom);
        QFile::setPermissions(fileName, kOwnerOnly);
        return true;
    } catch (const std::exception &e) {
        m_owner->showError(Translate("Cannot write the file:") + QLatin1Char('\r') + fileName + QLatin1Char('\r')
                           + QString::fromStdString(e.what()));
        return false;
    }
}

TFormTextCompare *TFormSideBySide::Button1Click()
{
    if (!m_owner)
        return nullptr;
    const QString file1 = m_owner->dataFolder() + QStringLiteral("temp1.txt");
    const QString file2 = m_owner->dataFolder() + QStringLiteral("temp2.txt");
    // This is a short-circuit: when the first save fails, the second tab is not saved.
    if (!saveScratch(ComboBox1->currentIndex(), file1) || !saveScratch(ComboBox2->currentIndex(), file2))
        return nullptr;
    // The compare window is parented to the main window, not to this chooser, so it survives the
    // close() below, which deletes the chooser.
    auto *w = new TFormTextCompare(m_owner);
    w->OpenFile1(file1);
    w->OpenFile2(file2);
    w->CompareNow();
    w->show();
    close();
    return w;
}
