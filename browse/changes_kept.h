// Commands that use Changes to note what they did themselves (selected
// something, opened a tab) change no drawer: they give the flag back as they
// found it, since left set it would make the main loop ignore the next change
// someone else makes to the shown drawer.
#pragma once

#include "app/app_services.h"

class ChangesKept {
  public:
    ChangesKept() : before_(Changes) {}
    ~ChangesKept() { Changes = before_; }
    ChangesKept(const ChangesKept&) = delete;
    ChangesKept& operator=(const ChangesKept&) = delete;

  private:
    UWORD before_;
};
