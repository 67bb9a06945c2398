#pragma once
// The editor's context menu: items other areas add at the top (each from its
// own file, with a static EditorMenuRegistrar), then the edit items every
// editor has (Undo; Cut, Copy, Paste, Delete; Select All), all acting through
// the engine interface on the editor that was clicked.
#include <QPoint>
#include <functional>
#include <vector>

class QMenu;
class TAppForm;
class EditorEngine;

struct EditorMenuEntry {
    int order = 0;   // top to bottom; unique among the entries
    // Adds its items (and separators) to the menu; called each time it opens.
    std::function<void(TAppForm &, EditorEngine &, QMenu &)> add;
};

std::vector<EditorMenuEntry> &editorMenuEntries();

struct EditorMenuRegistrar {
    explicit EditorMenuRegistrar(EditorMenuEntry entry) { editorMenuEntries().push_back(std::move(entry)); }
};

// Builds the menu for the editor (deleted when it closes). Shown by the
// editor's right click or menu key; tests build it to look at and trigger it.
QMenu *buildEditorContextMenu(TAppForm &f, EditorEngine &e);
