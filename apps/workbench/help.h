// The help screen (F1): every key of the workbench and how the tools take
// the mouse, over the picture until a key or a click.
#pragma once

namespace workbench {

void showhelp();

} // namespace workbench
