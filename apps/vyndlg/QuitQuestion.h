#pragma once
#include <string>

class Gallery;

enum class QuitAnswer { Save, Discard, Cancel };

// Asks whether to save the unsaved changes of `name` before quitting. Cancel is
// the default (Enter) and Escape's answer, so that no key typed by mistake
// loses the changes.
QuitAnswer AskBeforeQuitting(Gallery& gallery, const std::string& name);
