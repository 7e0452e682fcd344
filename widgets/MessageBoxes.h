#pragma once

namespace widgets {

// Shows the program's messages in modal message boxes: OK only, no icon,
// the text as plain text, so a folder named like markup reads as it is.
void installMessageBoxes();

} // namespace widgets
