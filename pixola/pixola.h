// Everything a program built on PIXOLA includes: the run-time services of
// the machine (display, console, keys, joystick, clock, speaker, files), the
// drawing core, the device wrappers and the library routines.
//
// A program starts by installing a backend (pixola::host::use), enters the
// mode with setgraphics(), and then draws through gfxstate's colours, write
// mode and font; sdl::runprogram (platform/sdl/start.h) does the first two
// for a small program. examples/ holds whole programs to start from.
#pragma once

#include "platform/helpers/intarray.h"
#include "platform/host.h"
#include "platform/services/files.h"
#include "platform/services/runtime.h"
#include "platform/services/sound.h"

#include "pixola/core/font.h"
#include "pixola/core/gfxstate.h"
#include "pixola/core/image.h"
#include "pixola/core/pixels.h"
#include "pixola/core/random.h"

#include "pixola/devices/drives.h"
#include "pixola/devices/mouse.h"
#include "pixola/devices/palette.h"

#include "pixola/routines/fillspans.h"
#include "pixola/routines/floodfill.h"
#include "pixola/routines/pcx.h"
#include "pixola/routines/polygon.h"
#include "pixola/routines/rectangle.h"
#include "pixola/routines/rubberband.h"
#include "pixola/routines/shapes.h"
#include "pixola/routines/stretch.h"
#include "pixola/routines/text.h"

#include "pixola/tools/airbrush.h"
#include "pixola/tools/designer.h"
#include "pixola/tools/dirlist.h"
#include "pixola/tools/drawtools.h"
#include "pixola/tools/fontsets.h"
#include "pixola/tools/imageedit.h"
#include "pixola/tools/lineedit.h"
#include "pixola/tools/mouseclick.h"
#include "pixola/tools/palbox.h"
#include "pixola/tools/paltools.h"
#include "pixola/tools/textedit.h"
