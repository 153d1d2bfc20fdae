// The short presentation a first-time candidate is offered: what the test is,
// the commands, what to count and memorise, the tones, the end, and how to
// read the indices. A few pages of text, in order.
#pragma once

#include <span>

namespace kelvo {

struct PresentationPage {
    const char* title;
    const char* text;  // UTF-8, paragraphs separated by "\n\n"
};

std::span<const PresentationPage> Presentation_Pages();

}  // namespace kelvo
