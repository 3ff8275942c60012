// A short text of a record drawn from a small set (a type's group, an icon
// name): the record holds a pointer into one table of the program where each
// such text is kept once, so a million records need no copy of it each.
#pragma once

#include <cstddef>

// The kept copy of text; equal texts give the same pointer. The copies live as
// long as the program; any thread may ask.
const char* InternText(const char* text);

// A text of at most Width - 1 bytes (a longer one is cut before a split
// character, as a char[Width] field would). Zero-filled memory holds "", and
// copies share the kept text, so a record stays copyable with memcpy.
template <size_t Width>
class InternedText {
  public:
    static constexpr size_t kWidth = Width;

    const char* c_str() const { return text_ ? text_ : ""; }
    operator const char*() const { return c_str(); }  // NOLINT: reads like the array it replaces
    InternedText& operator=(const char* text) {
        text_ = Intern(text);
        return *this;
    }

  private:
    static const char* Intern(const char* text);
    const char* text_ = nullptr;
};

// text cut to width - 1 bytes, then kept.
const char* InternTextCut(const char* text, size_t width);

template <size_t Width>
const char* InternedText<Width>::Intern(const char* text) {
    return InternTextCut(text, Width);
}
