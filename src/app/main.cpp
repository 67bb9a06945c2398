// Program entry of the editor.
#include "core/DataFolder.h"
#include "core/gui/AppForm.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("TESSARY"));
    QApplication::setApplicationName(QStringLiteral("Scrivora"));
    QApplication::setApplicationVersion(QStringLiteral("1.0"));
    QApplication::setStyle(QStringLiteral("Fusion"));

    TAppForm::Options options;
    options.arguments = app.arguments().mid(1);
    TAppForm form(std::move(options));
    if (form.createFailed())
        return 1;
    form.show();
    return app.exec();
}
