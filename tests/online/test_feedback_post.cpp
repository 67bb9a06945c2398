/*
 * Unit tests for the helpers behind the feedback window, run without any network. They pin the
 * e-mail plausibility rule, the percent encoding of form values and its round trip through
 * decodeForm, and which fields feedbackFields emits. They also cover how the like and dislike
 * choices join the message, trimming of whitespace and control characters, which replies count as
 * accepted, and which addresses may be posted to. Each table-driven loop streams the input after
 * EXPECT_EQ, so a failure names its case.
 */
#include "online/FeedbackPost.h"

#include <gtest/gtest.h>

TEST(FeedbackPost, EmailAddressesArePlausibleOnlyWithADottedHost)
{
    const struct { const char *address; bool ok; } cases[] = {
        {"user@example.com", true},
        {"first.last+tag@mail.example.co.uk", true},
        {"a_b-c@x-y.z9", true},
        {"a@b", false},                 // no dot after the at sign
        {"a@b.", false},                // must end in a letter or digit
        {"@example.com", false},
        {"user@@example.com", false},
        {"user name@example.com", false},
        {"user@example.com\nx@y.z", false},   // the whole text, not a line of it
        {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isPlausibleEmail(QString::fromUtf8(c.address)), c.ok) << c.address;
}

TEST(FeedbackPost, FormValuesArePercentEncodedAndDecodeUnchanged)
{
    const QString tricky = QString::fromUtf8("a+b&c=d%e f\r\nzweite Zeile \xF0\x9F\x98\x80 \xC3\xA4");
    const FormFields fields = feedbackFields(QStringLiteral("TESSARY - Scrivora"), QStringLiteral("1.0"), tricky,
                                             QStringLiteral("x+y@example.com"));
    const QByteArray body = encodeForm(fields);
    // Only the separators stay literal: no value can add a field or a space.
    EXPECT_EQ(body.count('&'), 4);
    EXPECT_EQ(body.count('='), 5);
    // Spaces become %20 rather than +, so a + in a value can only appear as %2B.
    EXPECT_FALSE(body.contains('+'));
    EXPECT_FALSE(body.contains(' '));
    EXPECT_TRUE(body.startsWith("cmd=feedback&appname=TESSARY%20-%20Scrivora&version=1.0&feedback=a%2Bb%26c%3Dd%25e%20f%0D%0A"));
    EXPECT_TRUE(body.contains("%F0%9F%98%80"));
    EXPECT_EQ(decodeForm(body), fields);
}

TEST(FeedbackPost, EmailFieldOnlyWhenGiven)
{
    const FormFields without = feedbackFields(QStringLiteral("A"), QStringLiteral("1.0"), QStringLiteral("F"), {});
    ASSERT_EQ(without.size(), 4);
    EXPECT_EQ(without.last().first, QStringLiteral("feedback"));
    // With an empty address, the email field is left out entirely rather than sent empty.
    EXPECT_EQ(encodeForm(without), QByteArray("cmd=feedback&appname=A&version=1.0&feedback=F"));
}

TEST(FeedbackPost, FeedbackTextJoinsTheChoicesWithCarriageReturns)
{
    EXPECT_EQ(composeFeedbackText(true, false, QStringLiteral("I like it!"), QStringLiteral("I dislike it!"),
                                  QStringLiteral("Nice")),
              QStringLiteral("I like it!\rNice"));
    EXPECT_EQ(composeFeedbackText(false, true, QStringLiteral("L"), QStringLiteral("D"), QStringLiteral("M")),
              QStringLiteral("D\rM"));
    EXPECT_EQ(composeFeedbackText(false, false, QStringLiteral("L"), QStringLiteral("D"), QStringLiteral("M")),
              QStringLiteral("M"));
    EXPECT_EQ(choiceText(QStringLiteral("I like it!"), QStringLiteral("I like it!")), QStringLiteral("I like it!"));
    // A translated label is appended in parentheses after the English one; equal labels are not
    // repeated.
    EXPECT_EQ(choiceText(QStringLiteral("I like it!"), QStringLiteral("Gefällt mir!")),
              QStringLiteral("I like it! (Gefällt mir!)"));
}

TEST(FeedbackPost, TrimmingAndReplies)
{
    // Control characters such as \x01 are trimmed along with whitespace, while the inner space
    // stays.
    EXPECT_EQ(trimControl(QStringLiteral("\t \r\n x y \x01\n")), QStringLiteral("x y"));
    EXPECT_EQ(trimControl(QStringLiteral(" \n\t ")), QString());
    // Only an uppercase OK, optionally surrounded by whitespace, is accepted; lowercase text or
    // further lines are not.
    const struct { const char *body; bool ok; } replies[] = {
        {"OK", true}, {"OK\r\n", true}, {"\n OK \n", true}, {"ok", false}, {"OK\nmore", false}, {"", false},
        {"NOT OK", false},
    };
    for (const auto &r : replies)
        EXPECT_EQ(isAcceptedReply(QByteArray(r.body)), r.ok) << r.body;
}

TEST(FeedbackPost, OnlyHttpsAddressesArePostedTo)
{
    const struct { const char *url; bool ok; } cases[] = {
        {"https://feedback.example/php/feedback.php", true},
        {"HTTPS://127.0.0.1:8443/php/feedback.php", true},
        {"http://feedback.example/php/feedback.php", false},
        {"ftp://feedback.example/x", false},
        {"feedback.example/php/feedback.php", false},
        {"https:///php/feedback.php", false},
        {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isSecureFeedbackAddress(QUrl(QString::fromUtf8(c.url))), c.ok) << c.url;
    // The built-in default address has to pass as well, so it can be posted to.
    EXPECT_TRUE(isSecureFeedbackAddress(QUrl(kDefaultFeedbackAddress)));
}
