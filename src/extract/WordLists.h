#pragma once
// Word, e-mail and URL lists: the document turned into a sorted word list, its
// e-mail addresses, its URLs, host names or domain names. QtCore only.
#include "core/InterfaceText.h"
#include "commands/LineList.h"

#include <QLocale>

// The distinct words of lines (digits, A-Z, a-z and U+00C0..U+00FF), A-Z
// lower-cased, sorted ignoring case by the locale; each followed by CR LF.
QString GenerateWordList(const QStringList &lines, const QLocale &locale);
CommandResult generateWordList(const QString &text, const QLocale &locale);

// Every "@" with the e-mail characters around it, lower-cased, first copies
// kept, sorted. "E-mail not found!" when there is none.
CommandResult generateEmailList(const QString &text, const QLocale &locale);
// Checks each non-empty line as an address and stops at the first problem.
// The report goes to output; kind Error ("Found!") or Information.
CommandResult findErroneousEmails(const QString &text);

// Appends every URL found in line to urls, in order.
void URLfromString(const QString &line, QStringList &urls);
QStringList urlList(const QString &text);
// The host of a URL by the generic URI syntax, its case kept; empty when the
// URL has no valid authority.
QString uriHost(const QString &url);
// The domain-pattern match at the end of host, or empty.
QString domainOfHost(const QString &host);

CommandResult generateUrlList(const QString &text);
CommandResult generateHostnameList(const QString &text);
CommandResult generateDomainNameList(const QString &text);

inline const char *kUrlProcessor = interfaceText("URL Processor");
inline const char *kEmailProcessor = interfaceText("E-mail Processor");
