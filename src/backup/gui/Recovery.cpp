// The offer after an unclean exit: when the last run left unsaved changes and
// an auto-recover file, the deferred start-up asks whether to load it.
#include "core/gui/AppForm.h"
#include "core/gui/Lifecycle.h"

#include <QFileInfo>
#include <stdexcept>

void TAppForm::offerRecovery()
{
    if (Ini.ReadString(kSettings, QStringLiteral("AutoRecover"), QString()) == QLatin1String("False"))
        return;
    const bool marker = Ini.ReadString(kSettings, QStringLiteral("UnsavedChanges"), QString()) == QLatin1String("Yes");
    const QString recovery = DataFolder + QStringLiteral("AutoRecover.tmp");
    bool recovered = false;
    if (marker && QFileInfo::exists(recovery)) {
        if (askYesNo(Translate("The application didn't properly close last time. Would you like to load the "
                               "auto-saved file?")) == DialogButton::Yes) {
            try {
                // A tab holding a command-line file or a restored document is
                // not overwritten: the recovered text gets a tab of its own.
                if (tabInUse(CurrentTabTag))
                    YeniSekmeOlustur();
                DosyaAc(recovery, 0);
                const int tag = CurrentTabTag;
                const QString original = Ini.ReadString(kSettings, QStringLiteral("AutoRecoverFilename"), QString());
                if (original.isEmpty()) {
                    Tabs.setFileName(tag, QString());
                    setTabCaption(tag, Translate("New") + QStringLiteral(" 1"));
                } else {
                    Tabs.setFileName(tag, original);
                    setTabCaption(tag, QFileInfo(original).fileName());
                }
                setWindowTitle(tabCaption(tag) + QStringLiteral(" - ") + AppTitle);
                ApplicationTitle = windowTitle();
                // The recovered text is not on disk yet: closing must ask.
                Tabs.setModified(tag, true);
                recovered = true;
            } catch (const std::exception &ex) {
                showGeneralError(QString::fromUtf8(ex.what()));
            }
        }
    }
    if (marker)
        writeUnsavedMarker(false);
    if (recovered)
        writeUnsavedMarker(true);
    runLifecycleHooks(LifecycleStage::RecoveryTimer, *this);
}
