#pragma once
// The page fetching of scrivora-cli: a module of its own (scrivora-cli-pages.so,
// Qt Network and Qt Gui), loaded only when a template fetches pages, so that
// every other command starts without relocating those libraries.
#include "extract/ExtractTemplate.h"

#include <QStringList>

// Fetches every address, waiting, and sets pages to a source over them; a page
// that could not be fetched adds its reason (English) to warnings. The source
// owns what the readable texts need and releases it when destroyed.
using FetchTemplatePagesFn = void (*)(const QStringList &addresses, QStringList &warnings, PageSource &pages);
inline constexpr char kFetchTemplatePagesSymbol[] = "scrivoraFetchTemplatePages";
inline constexpr char kPageModuleFileName[] = "scrivora-cli-pages.so";
