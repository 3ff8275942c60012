// dos: the AmigaDOS services over the host's file systems.
#pragma once

#include "platform/dos/dates.h"
#include "platform/dos/diskinfo.h"
#include "platform/dos/doslist.h"
#include "platform/dos/errors.h"
#include "platform/dos/examine.h"
#include "platform/dos/files.h"
#include "platform/dos/hostnames.h"
#include "platform/dos/locks.h"
#include "platform/dos/namespace.h"
#include "platform/dos/notify.h"
#include "platform/dos/objects.h"
#include "platform/dos/paths.h"
#include "platform/dos/vars.h"

#include "platform/dos/cmdline.h"
#include "platform/dos/commands.h"
#include "platform/dos/patterns.h"
#include "platform/dos/readargs.h"
#include "platform/dos/system_tags.h"
