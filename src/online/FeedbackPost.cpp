/*
 * Builds and checks the pieces of a feedback submission. It composes the text from the like and
 * dislike choices plus a message, makes a rough check of the email address, and turns the fields
 * into a percent-encoded form body and back. It also accepts only https addresses with a host, and
 * tests the server's reply. encodeForm(feedbackFields(...)) gives the body to send.
 */
#include "online/FeedbackPost.h"

#include <QRegularExpression>

// Each chosen line ends in '\r'; liked alone gives "likeText\rmessage".
QString composeFeedbackText(bool liked, bool disliked, const QString &likeText, const QString &dislikeText,
                            const QString &message)
{
    QString out;
    if (liked)
        out += likeText + u'\r';
    if (disliked)
        out += dislikeText + u'\r';
    return out + message;
}

// ("Yes", "Yes") gives "Yes", and ("Yes", "Oui") gives "Yes (Oui)".
QString choiceText(const QString &english, const QString &shown)
{
    if (shown == english)
        return english;
    return english + QStringLiteral(" (") + shown + u')';
}

bool isPlausibleEmail(const QString &address)
{
    static const QRegularExpression re(
        QStringLiteral("\\A[a-zA-Z0-9_.+-]+@[a-zA-Z0-9-]+\\.[a-zA-Z0-9-.]*[a-zA-Z0-9]+\\z"));
    return re.match(address).hasMatch();
}

FormFields feedbackFields(const QString &appName, const QString &version, const QString &feedback,
                          const QString &email)
{
    FormFields f{{QStringLiteral("cmd"), QStringLiteral("feedback")},
                 {QStringLiteral("appname"), appName},
                 {QStringLiteral("version"), version},
                 {QStringLiteral("feedback"), feedback}};
    // The email field is left out entirely when the address is empty.
    if (!email.isEmpty())
        f.append({QStringLiteral("email"), email});
    return f;
}

QByteArray encodeForm(const FormFields &fields)
{
    QByteArray out;
    for (const auto &[name, value] : fields) {
        if (!out.isEmpty())
            out += '&';
        out += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return out;
}

FormFields decodeForm(const QByteArray &body)
{
    FormFields out;
    if (body.isEmpty())
        return out;
    const auto decode = [](QByteArray part) {
        part.replace('+', ' ');
        return QString::fromUtf8(QByteArray::fromPercentEncoding(part));
    };
    for (const QByteArray &pair : body.split('&')) {
        const qsizetype eq = pair.indexOf('=');
        // A pair without '=' gives its name with a null value; an empty pair, as in "a&&b", gives
        // an entry with an empty name.
        out.append({decode(pair.left(eq < 0 ? pair.size() : eq)), eq < 0 ? QString() : decode(pair.mid(eq + 1))});
    }
    return out;
}

bool isSecureFeedbackAddress(const QUrl &url)
{
    return url.isValid() && url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 && !url.host().isEmpty();
}

bool isAcceptedReply(const QByteArray &body)
{
    // The reply is accepted only when, after trimControl, it is exactly "OK".
    return trimControl(QString::fromUtf8(body)) == QLatin1String("OK");
}
