// Input: clicks and double clicks, the wheel with its notification, and the
// hint text for the pointer's item.
#include <optional>

#include "platform/dos/paths.h"
#include "platform/intuition/intuitext.h"
#include "tandrel/geometry.h"
#include "tandrel/instance.h"

namespace tandrel {

using namespace intuition;

namespace {

// Turns mouse input into item indexes and answers for them. HitIndex maps a position along the
// strip to an index, using the same cell geometry as the drawing; HandleClicks and HandleQuery
// both rely on it. Clicks are classed as single or double from the index and time kept in the
// instance data from one call to the next. The wheel moves the current item by itself, notifies
// and redraws, while a hint query looks up the item under the pointer and returns one of its
// strings.
TandrelData* DataOf(Class* cl, Object* o) { return static_cast<TandrelData*>(INST_DATA(cl, o)); }

// Tells ICA targets (the client's scroller) of the new current item.
void NotifyCurrent(Class* cl, Object* o, GadgetInfo* gi, LONG current, LONG id) {
    // The cast through SIPTR sign-extends, so a negative value such as -1 keeps its meaning in a
    // wider IPTR.
    TagItem tags[] = {{TANDREL_Current, static_cast<IPTR>(static_cast<SIPTR>(current))},
                      {GA_ID, static_cast<IPTR>(static_cast<SIPTR>(id))},
                      {utility::TAG_END, 0}};
    DoSuperMethod(cl, o, OM_NOTIFY, tags, gi, OPUF_INTERIM);
}

struct Clock {
    ULONG seconds = 0, micros = 0;
};

// One SELECTDOWN at hit index `index`; answers whether it is reported.
bool Click(TandrelData* d, LONG index, Clock* now, LONG* termination) {
    // A click before the first item also forgets the last one, so the next click on an item starts
    // afresh as a single click.
    if (index < 0) {
        d->clickedIndex = -1;
        return false;
    }
    if (index != d->clickedIndex) {
        d->clickType = TANDREL_CLICK_SINGLE;
        d->clickedIndex = index;
    } else if (!d->nodes) {
        return false;
    } else if (DoubleClick(d->clickSeconds, d->clickMicros, now->seconds, now->micros) &&
               d->clickType != TANDREL_CLICK_DOUBLE) {
        d->clickType = TANDREL_CLICK_DOUBLE;
        *now = Clock{};  // a third click is never a second double click
    } else {
        d->clickType = TANDREL_CLICK_SINGLE;
    }
    if (termination) *termination = index;
    return true;
}

}  // namespace

// Maps a position to an item index without checking it against the item count: callers must expect
// an index past the end, or a negative one for no item. At the start position with current 2 and a
// cell of 50, position 120 gives 2 + 2 = 4.
LONG HitIndex(const TandrelData* d, LONG along, LONG length, LONG cross) {
    const LONG cell = cross - 2 * StripMargin(d->style);
    if (cell <= 0) return -1;
    if (d->currentPosition == TANDREL_POS_START) return d->current + along / cell;
    if (d->currentPosition != TANDREL_POS_CENTRE) return -1;
    // With no current item the centred strip draws item 0 in the centre.
    const LONG centre = d->current > 0 ? d->current : 0;
    // Cells left of the centre one begin at whole cells before it: round
    // down, so that a cell's first pixel column is that cell's too.
    const LONG offset = along - (length / 2 - cell / 2);
    // With length 200, cell 50 and centre item 3, the centre cell begins at 75. Position 74 has
    // offset -1 and gives 3 - 50 / 50 = 2; plain division would round to 0 and hit item 3.
    return offset >= 0 ? centre + offset / cell : centre - (cell - 1 - offset) / cell;
}

IPTR HandleClicks(Class* cl, Object* o, gpInput* msg, bool active) {
    TandrelData* d = DataOf(cl, o);
    auto* g = reinterpret_cast<Gadget*>(o);
    std::optional<InstanceLock> lock;
    if (active) lock.emplace(d);
    IBox box;
    GadgetBox(g, msg->gpi_GInfo, GBD_GINFO, GBF_BOUNDS, &box);
    Clock now;
    if (active) CurrentTime(&now.seconds, &now.micros);
    IPTR result = GMR_NOREUSE;
    if (msg->gpi_IEvent) {
        bool reported = false;
        for (InputEvent* ie = msg->gpi_IEvent; ie; ie = ie->ie_NextEvent) {
            if (ie->ie_Class != IECLASS_RAWMOUSE) continue;
            const LONG index = d->vertical ? HitIndex(d, msg->gpi_Mouse.Y, box.Height, box.Width)
                                           : HitIndex(d, msg->gpi_Mouse.X, box.Width, box.Height);
            if (ie->ie_Code != SELECTDOWN) continue;
            // On activation the clock is read only for a button press; without one, zeros are
            // stored as the last click time below.
            if (!active) CurrentTime(&now.seconds, &now.micros);
            // The |= calls Click for each press in the chain, even after one has been reported, so
            // the click state follows them all.
            reported |= Click(d, index, &now, msg->gpi_Termination);
        }
        // A reported click ends the activation with a gadget-up.
        if (reported) result = GMR_NOREUSE | GMR_VERIFY;
        else if (!active) result = GMR_MEACTIVE;
    }
    d->clickSeconds = now.seconds;
    d->clickMicros = now.micros;
    g->Flags &= ~GFLG_SELECTED;
    return result;
}

IPTR HandleWheel(Class* cl, Object* o, gpScroll* msg) {
    TandrelData* d = DataOf(cl, o);
    if (msg->gps_IEvent) {
        const LONG step = msg->gps_IEvent->ie_Y;
        LONG current = d->current;
        // Only the sign of the step counts, so one event moves by one item at most. The index
        // stops at 0 and at count - 1; from -1, a positive step selects item 0 if there is one.
        if (step < 0 && current > 0) --current;
        else if (step > 0 && static_cast<ULONG>(current + 1) < d->count) ++current;
        if (current != d->current) {
            // The new index is stored before the notification and the redraw, since the drawing
            // reads it from the instance data.
            d->current = current;
            d->clickType = TANDREL_CLICK_WHEEL;
            NotifyCurrent(cl, o, msg->gps_GInfo, current, d->notifyID);
            DoRender(o, msg->gps_GInfo, GREDRAW_UPDATE);
        }
    }
    if (msg->gps_Result) *msg->gps_Result = d->current;
    return GMR_SCROLL_HANDLED;
}

IPTR HandleQuery(Class* cl, Object* o, gpQuery* msg) {
    TandrelData* d = DataOf(cl, o);
    InstanceLock lock(d);
    const auto* g = reinterpret_cast<const Gadget*>(o);
    STRPTR text = nullptr;
    const InputEvent* ie = msg->gpq_IEvent;
    if (ie && msg->gpq_Type == GMQ_HINTINFO && d->hintMode != TANDREL_HINT_NONE && g->LeftEdge < ie->ie_X &&
        ie->ie_X < g->LeftEdge + g->Width && g->TopEdge < ie->ie_Y && ie->ie_Y < g->TopEdge + g->Height) {
        const LONG index = d->vertical ? HitIndex(d, ie->ie_Y - g->TopEdge, g->Height, g->Width)
                                       : HitIndex(d, ie->ie_X - g->LeftEdge, g->Width, g->Height);
        // HitIndex can point past the last item, so the index is checked against the count before
        // the list is walked.
        auto* item = reinterpret_cast<TandrelItem*>(
            index >= 0 && static_cast<ULONG>(index) < d->count ? GetNthNode(d->items, index) : nullptr);
        const bool hasPath = item && item->ti_Path && (d->nodeType == TANDREL_NODE_PATH || d->nodeType == TANDREL_NODE_TANDREL);
        if (hasPath && d->hintMode == TANDREL_HINT_FILEPART) text = dos::FilePart(item->ti_Path);
        else if (hasPath && d->hintMode == TANDREL_HINT_PATH) text = item->ti_Path;
        else if (item && d->hintMode == TANDREL_HINT_TOOLTIP && d->nodeType == TANDREL_NODE_TANDREL) text = item->ti_Tooltip;
    }
    // The text is not a copy: it points into a string that the item shares with the client's node.
    // The client gets nullptr when there is no hint.
    if (msg->gpq_Data) *msg->gpq_Data = text;
    return text ? GMR_QUERY_ANSWERED : GMR_QUERY_NONE;
}

}  // namespace tandrel
