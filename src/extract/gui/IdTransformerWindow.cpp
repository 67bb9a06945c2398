/*
 * Lets the user pair abbreviations with matching texts line for line, run idTransform over an
 * input column and see the result in an output column. The constructor lays the four boxes out
 * side by side, with line counts under the first two. Memo1Change keeps those counts and the
 * Transform button current on every edit of either box. BitBtn1Click reads all three input boxes
 * afresh on each press, so nothing is kept between runs.
 */
#include "extract/gui/IdTransformerWindow.h"
#include "commands/LineList.h"
#include "commands/gui/ToolWindowSupport.h"
#include "core/Translate.h"
#include "core/gui/AppForm.h"
#include "extract/IdTransformer.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

QPlainTextEdit *column(QWidget *parent, const QStringList &lines)
{
    // Without wrapping, each visual row is one line, so the columns stay aligned row for row.
    auto *e = new QPlainTextEdit(parent);
    e->setLineWrapMode(QPlainTextEdit::NoWrap);
    e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    e->setPlainText(lines.join(u'\n'));
    return e;
}

} // namespace

QStringList boxLines(const QPlainTextEdit *box)
{
    return splitLines(box->toPlainText());
}

TIDTrans::TIDTrans(TAppForm &form) : QDialog(&form)
{
    auto *grid = new QGridLayout(this);
    Memo1 = column(this, {QStringLiteral("US"), QStringLiteral("EN"), QStringLiteral("TR"), QStringLiteral("FR")});
    Memo2 = column(this, {QStringLiteral("United States"), QStringLiteral("England"), QStringLiteral("Turkey"),
                          QStringLiteral("France")});
    Memo3 = column(this, {});
    Memo4 = column(this, {});
    const char *labels[] = {interfaceText("Abbreviations:"), interfaceText("Matching Texts:"), interfaceText("Input:"),
                            interfaceText("Output:")};
    QPlainTextEdit *boxes[] = {Memo1, Memo2, Memo3, Memo4};
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(new QLabel(Translate(labels[i]), this), 0, i);
        grid->addWidget(boxes[i], 1, i);
    }
    Count1 = new QLabel(this);
    Count2 = new QLabel(this);
    grid->addWidget(Count1, 2, 0);
    grid->addWidget(Count2, 2, 1);
    BitBtn1 = new QPushButton(Translate("Transform"), this);
    BitBtn1->setDefault(true);
    grid->addWidget(BitBtn1, 2, 2);
    // Only the first two boxes are watched, so editing the input box changes neither count nor the
    // button's state.
    connect(Memo1, &QPlainTextEdit::textChanged, this, &TIDTrans::Memo1Change);
    connect(Memo2, &QPlainTextEdit::textChanged, this, &TIDTrans::Memo1Change);
    connect(BitBtn1, &QPushButton::clicked, this, &TIDTrans::BitBtn1Click);
    setupToolWindow(this, Translate("ID Transformer"));
    resize(820, 420);
    // Called once here so the labels and the button match the sample entries before any edit: 4
    // and 4 lines, so the button starts enabled.
    Memo1Change();
}

void TIDTrans::Memo1Change()
{
    const qsizetype a = boxLines(Memo1).size();
    const qsizetype m = boxLines(Memo2).size();
    Count1->setText(Translate("%1 lines").arg(a));
    Count2->setText(Translate("%1 lines").arg(m));
    // Transform works only on equal counts: 4 abbreviations against 3 matching texts disables it.
    BitBtn1->setEnabled(a == m);
}

void TIDTrans::BitBtn1Click()
{
    const QStringList out = idTransform(boxLines(Memo1), boxLines(Memo2), boxLines(Memo3));
    // Every output line ends with a break, so an empty result line still shows.
    QString text;
    for (const QString &l : out)
        text += l + u'\n';
    Memo4->setPlainText(text);
}
