#pragma once
// Menu check marks that mirror settings: the mark is set from the entry and
// follows it whenever the entry changes. An item's handler writes the entry;
// the mark needs no setting by hand.
#include "core/Settings.h"

#include <functional>
#include <initializer_list>

class QAction;
class TAppForm;

// The mark of item id shows entry s (a flag). Binding again sets the mark
// from the entry again: callers that re-apply settings (a new editor) do so.
void bindCheck(TAppForm &f, const char *id, Setting s);
// The mark from a rule over several entries, followed when any of them changes.
void bindCheck(TAppForm &f, const char *id, std::initializer_list<Setting> entries, std::function<bool()> rule);
