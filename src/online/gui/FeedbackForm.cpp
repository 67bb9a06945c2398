/*
 * The feedback window: a like and a dislike button that are never both on, a message box capped at
 * kMessageLimit, an optional e-mail line and Send. BitBtn1Click checks the input, builds a
 * form-encoded body with the FeedbackPost helpers and posts it without blocking. m_reply stays set
 * while the post is under way, and posting() makes Send ignore clicks until it clears.
 * replyFinished runs when the reply ends, whether normally or after m_deadline aborts it. endPost
 * then shows the outcome and emits postFinished.
 */
#include "online/gui/FeedbackForm.h"
#include "online/FeedbackPost.h"
#include "commands/gui/ToolWindowSupport.h"
#include "search/gui/SearchWindowSupport.h"
#include "core/Translate.h"
#include "core/gui/AppForm.h"
#include "core/gui/CommandTable.h"

#include <QCoreApplication>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const CommandRegistrar onlineRows({
    menuItem("SendFeedback1", "Help", "Send Feedback...", SendFeedback1Click, 20, nullptr, "Send Feedback"),
});

// Counts UTF-16 units, as QString::size does, not characters. The e-mail limit is enforced by
// setMaxLength.
constexpr int kMessageLimit = 10000;
constexpr int kEmailLimit = 100;
// English captions: the buttons show them translated, but choiceText sends the English one and
// adds the shown caption when the translation differs.
const char *const kLike = "I like it!";
const char *const kDislike = "I dislike it!";

// Checkable, so that choiceClicked can make the pair act like radio buttons that can also both be
// off.
QToolButton *choicePanel(const QString &caption, const QString &icon, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setText(caption);
    b->setIcon(QIcon::fromTheme(icon));
    b->setIconSize(QSize(32, 32));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setCheckable(true);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    b->setMinimumHeight(48);
    // Selected: the highlight colours, as a pressed button.
    b->setStyleSheet(QStringLiteral("QToolButton:checked { background: palette(highlight);"
                                    " color: palette(highlighted-text); }"));
    return b;
}

// Trust for the post: the system's, plus the certificates of the extra file
// when the environment names one. Peer verification stays on.
QSslConfiguration postTls()
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    const QString extra = qEnvironmentVariable(kExtraCaEnv);
    if (!extra.isEmpty()) {
        // setCaCertificates replaces the whole list, so the system set is added back explicitly. A
        // path that matches no file adds nothing.
        QList<QSslCertificate> cas = QSslConfiguration::systemCaCertificates();
        cas += tls.caCertificates();
        cas += QSslCertificate::fromPath(extra, QSsl::Pem);
        tls.setCaCertificates(cas);
    }
    return tls;
}

} // namespace

void SendFeedback1Click(TAppForm &f) { openToolWindow<TFeedbackForm>(f); }

TFeedbackForm::TFeedbackForm(TAppForm &form)
    : QDialog(&form), m_form(form), m_net(new QNetworkAccessManager(this))
{
    auto *lay = new QVBoxLayout(this);
    auto *choices = new QHBoxLayout;
    Panel4 = choicePanel(Translate(kLike), QStringLiteral("face-smile"), this);
    Panel5 = choicePanel(Translate(kDislike), QStringLiteral("face-sad"), this);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel5->setObjectName(QStringLiteral("Panel5"));
    choices->addWidget(Panel4);
    choices->addWidget(Panel5);
    lay->addLayout(choices);

    Label1 = new QLabel(Translate("We would really appreciate your feedback."), this);
    Label2 = boldLabel(Translate("What did you like or dislike?"), this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setFixedSize(460, 180);
    Label3 = new QLabel(Translate("Include my e-mail:"), this);
    Edit1 = new QLineEdit(this);
    Edit1->setMaxLength(kEmailLimit);
    BitBtn1 = new QPushButton(QIcon::fromTheme(QStringLiteral("mail-send")), Translate("Send"), this);
    BitBtn1->setDefault(true);
    lay->addWidget(Label1);
    lay->addWidget(Label2);
    lay->addWidget(Memo1);
    auto *mail = new QHBoxLayout;
    mail->addWidget(Label3);
    mail->addWidget(Edit1, 1);
    lay->addLayout(mail);
    auto *send = new QHBoxLayout;
    send->addStretch();
    send->addWidget(BitBtn1);
    lay->addLayout(send);

    // Each lambda passes the button that was clicked first and its partner second.
    connect(Panel4, &QToolButton::clicked, this, [this] { choiceClicked(Panel4, Panel5); });
    connect(Panel5, &QToolButton::clicked, this, [this] { choiceClicked(Panel5, Panel4); });
    connect(Memo1, &QPlainTextEdit::textChanged, this, &TFeedbackForm::limitMessage);
    connect(BitBtn1, &QPushButton::clicked, this, &TFeedbackForm::BitBtn1Click);
    // An abort ends the reply with an error, so replyFinished still runs and reports a failure.
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        if (m_reply)
            m_reply->abort();
    });

    setupToolWindow(this, QStringLiteral("Scrivora ") + Translate("feedback"), true);
    centreOnScreen(*this);
    Memo1->setFocus();
}

// Clicking a checked button unchecks it and leaves both off, so neither choice text is sent.
void TFeedbackForm::choiceClicked(QToolButton *clicked, QToolButton *other)
{
    // The button has toggled itself already; only the other one needs care.
    if (clicked->isChecked())
        other->setChecked(false);
}

void TFeedbackForm::limitMessage()
{
    const QString text = Memo1->toPlainText();
    if (text.size() <= kMessageLimit)
        return;
    // Example: 10,001 units where index 9,999 is a high surrogate; keep drops to 9,999, so the
    // pair is not split.
    qsizetype keep = kMessageLimit;
    if (text.at(keep - 1).isHighSurrogate())
        --keep;   // never half a character
    // Without the blocker, setPlainText would emit textChanged and re-enter this method.
    // setPlainText also puts the cursor at the start, hence the moveCursor to the end.
    QSignalBlocker block(Memo1);
    Memo1->setPlainText(text.left(keep));
    Memo1->moveCursor(QTextCursor::End);
}

void TFeedbackForm::BitBtn1Click()
{
    // A second Send during a post does nothing.
    if (posting())
        return;
    const QString likeText = choiceText(QString::fromLatin1(kLike), Panel4->text());
    const QString dislikeText = choiceText(QString::fromLatin1(kDislike), Panel5->text());
    const QString message = trimControl(Memo1->toPlainText());
    // A message that is empty after trimming beeps and returns focus without posting. postFinished
    // is not emitted.
    if (message.isEmpty()) {
        Memo1->setFocus();
        m_form.platform().beep();
        return;
    }
    const QString email = trimControl(Edit1->text());
    // The e-mail is optional: an empty one skips the check.
    if (!email.isEmpty() && !isPlausibleEmail(email)) {
        Edit1->setFocus();
        m_form.ShowMessageDialog(Translate("Invalid e-mail address!"), DialogKind::Error, {DialogButton::OK},
                                 Translate("Failure"), {Translate("OK")});
        return;
    }
    const QUrl address(m_form.Ini.ReadString(kSettings, kFeedbackAddressKey, kDefaultFeedbackAddress).trimmed());
    // Unlike the empty-message and bad-e-mail returns, this refusal emits postFinished(false).
    if (!isSecureFeedbackAddress(address)) {
        // Never in the clear: the message and the address are the user's own.
        m_form.ShowMessageDialog(Translate("The feedback address must begin with https://.") + u'\r'
                                     + address.toString(),
                                 DialogKind::Error, {DialogButton::OK}, Translate("Failure"), {Translate("OK")});
        emit postFinished(false);
        return;
    }

    // Only major.minor, each part through toInt: "2.10.3" gives "2.10", and an empty or
    // non-numeric part gives 0.
    const QString version = QStringLiteral("%1.%2")
                                .arg(QCoreApplication::applicationVersion().section(u'.', 0, 0).toInt())
                                .arg(QCoreApplication::applicationVersion().section(u'.', 1, 1).toInt());
    const QByteArray body = encodeForm(feedbackFields(
        m_form.appTitle(), version, composeFeedbackText(Panel4->isChecked(), Panel5->isChecked(), likeText,
                                                      dislikeText, message),
        email));

    QNetworkRequest req(address);
    req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    // One short request: HTTP/1.1 with "Connection: close" (HTTP/2 forbids that header).
    req.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    req.setRawHeader(QByteArrayLiteral("Connection"), QByteArrayLiteral("close"));
    req.setHeader(QNetworkRequest::UserAgentHeader, QByteArrayLiteral("Scrivora"));
    req.setSslConfiguration(postTls());
    // A 3xx reply is not followed. Its status fails the 2xx check in replyFinished, so the body
    // never goes to a second address.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // The transfer timeout fires only after kTimeoutMs without data. m_deadline bounds the whole
    // post to the same span.
    req.setTransferTimeout(kTimeoutMs);

    // replyFinished restores both the button and the cursor.
    BitBtn1->setEnabled(false);
    setCursor(Qt::BusyCursor);
    // m_reply is a QPointer, so posting() also turns false if the reply is destroyed.
    m_reply = m_net->post(req, body);
    connect(m_reply, &QNetworkReply::finished, this, &TFeedbackForm::replyFinished);
    m_deadline.start(kTimeoutMs);
}

void TFeedbackForm::replyFinished()
{
    // Returns early when the reply is already gone, such as a second finished.
    QNetworkReply *reply = m_reply;
    if (!reply)
        return;
    // Stopped so that a pending timeout cannot abort the next post's reply.
    m_deadline.stop();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // All three conditions must hold: 204 with an empty body fails, and so does 200 with anything
    // but "OK".
    const bool accepted = reply->error() == QNetworkReply::NoError && status / 100 == 2
                          && isAcceptedReply(reply->readAll());
    // Cleared before endPost so Send works again. deleteLater, because this runs inside the
    // reply's own signal.
    m_reply = nullptr;
    reply->deleteLater();
    unsetCursor();
    BitBtn1->setEnabled(true);
    endPost(accepted);
}

void TFeedbackForm::endPost(bool accepted)
{
    // Success closes the window. Failure keeps it open with the text intact, so Send can be tried
    // again.
    if (accepted) {
        m_form.ShowMessageDialog(Translate("Your feedback is received.") + QStringLiteral("\r\r")
                                     + Translate("Thank you!"),
                                 DialogKind::Information, {DialogButton::OK}, Translate("Success"),
                                 {Translate("OK")});
        emit postFinished(true);
        close();
        return;
    }
    m_form.ShowMessageDialog(Translate("Something went wrong. Your feedback could not be delivered.")
                                 + QStringLiteral("\r\r") + Translate("Please try again later."),
                             DialogKind::Error, {DialogButton::OK}, Translate("Failure"), {Translate("OK")});
    emit postFinished(false);
}
