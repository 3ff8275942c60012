// Frames of an animated picture (declared in preview/anim_frames.h).
#include "preview/anim_frames.h"

#include "listing/lists_setup.h"
#include "platform/datatypes/picture.h"
#include "platform/graphics/bitmap.h"

// Decodes the pictures of one file into AnimList, one record with its bitmap per frame, and keeps
// the counters that loading and playback share. LoadAnimFrames empties the list, counts the
// pictures and adds frames until all are in, the byte limit is reached or something fails. A
// failure frees whatever was loaded, so the list is left either playable or empty. AnimFrames can
// end up smaller than NumPictures, so playback must go by AnimFrames.
ULONG NumPictures = 0;
ULONG AnimFrames = 0;
ULONG WhichPicture = 0;

namespace {

using namespace datatypes;

ULONG CountPictures(CONST_STRPTR path) {
    Object* o = NewDTObject(path, DTA_SourceType, DTST_FILE, DTA_GroupID, GID_PICTURE);
    if (!o) return 0;
    IPTR count = 0;
    GetDTAttrs(o, PDTA_GetNumPictures, &count);
    DisposeDTObject(o);
    // The file did open as a picture, so a count left at 0 is taken as one picture; 0 is returned
    // only when it could not be opened.
    return count ? ULONG(count) : 1;
}

// The frame's pixels read into a new bitmap; nullptr when it cannot be made.
graphics::BitMap* ReadFrame(Object* o, LONG width, LONG height) {
    graphics::BitMap* bitmap = graphics::AllocBitMap(ULONG(width), ULONG(height), 32, graphics::BMF_CLEAR, nullptr);
    if (!bitmap) return nullptr;
    APTR base = nullptr;
    ULONG bytesPerRow = 0;
    utility::TagItem tags[] = {{graphics::LBMI_BASEADDRESS, reinterpret_cast<IPTR>(&base)},
                               {graphics::LBMI_BYTESPERROW, reinterpret_cast<IPTR>(&bytesPerRow)},
                               {utility::TAG_END, 0}};
    APTR lock = graphics::LockBitMapTagList(bitmap, tags);
    bool read = false;
    if (lock && base) {
        // The row stride comes from the lock, since a bitmap's rows may be wider in memory than
        // width times four.
        read = DoDTMethod(o, nullptr, nullptr, PDTM_READPIXELARRAY, base, PBPAFMT_ARGB, bytesPerRow, 0, 0, width,
                          height) != 0;
    }
    // Unlocked before either exit, because a bitmap must not be freed while it is locked.
    if (lock) graphics::UnlockBitMap(lock);
    if (read) return bitmap;
    graphics::FreeBitMap(bitmap);
    return nullptr;
}

enum class FrameResult { Added, Failed, Full };

// Adds one picture to the list; bytes is the running total and grows only when the frame was
// added. Full is reported before a record is made, so the list then still holds just complete
// frames.
FrameResult AddFrame(CONST_STRPTR path, ULONG index, size_t& bytes, size_t byteLimit) {
    Object* o = NewDTObject(path, DTA_SourceType, DTST_FILE, DTA_GroupID, GID_PICTURE, PDTA_DelayRead, TRUE,
                            PDTA_DestMode, PMODE_V43, PDTA_WhichPicture, index);
    if (!o) return FrameResult::Failed;
    IPTR header = 0;
    GetDTAttrs(o, PDTA_BitMapHeader, &header);
    const auto* bmh = reinterpret_cast<const BitMapHeader*>(header);
    if (!bmh || !bmh->bmh_Width || !bmh->bmh_Height) {
        DisposeDTObject(o);
        return FrameResult::Failed;
    }
    const size_t frameBytes = size_t(bmh->bmh_Width) * bmh->bmh_Height * 4;
    // Written as a subtraction because bytes never exceeds byteLimit, so it cannot wrap, whereas
    // adding the two sizes could overflow.
    if (frameBytes > byteLimit - bytes) {
        DisposeDTObject(o);
        return FrameResult::Full;
    }
    auto* frame = static_cast<AnimFrameNode*>(Vek_CreateGenericListNode(sizeof(AnimFrameNode), ""));
    if (!frame) {
        DisposeDTObject(o);
        return FrameResult::Failed;
    }
    // Linked before the pixels are read. If reading fails, the record stays in the list without a
    // bitmap and is not counted in AnimFrames; LoadAnimFrames then clears it away with the rest.
    Vek_AddGenericListNode(AnimList, frame, GL_ADD_TAIL);
    frame->af_Width = bmh->bmh_Width;
    frame->af_Height = bmh->bmh_Height;
    frame->af_Depth = 32;
    frame->af_BitMap = ReadFrame(o, frame->af_Width, frame->af_Height);
    // The header belongs to the object, so bmh must not be used after this.
    DisposeDTObject(o);
    if (!frame->af_BitMap) return FrameResult::Failed;
    bytes += frameBytes;
    ++AnimFrames;
    return FrameResult::Added;
}

}  // namespace

BOOL LoadAnimFrames(CONST_STRPTR path, const AnimFrameShown& shown, size_t byteLimit) {
    FreeAnimFrames();
    NumPictures = CountPictures(path);
    if (!NumPictures || !AnimList) return FALSE;
    size_t bytes = 0;
    BOOL result = TRUE;
    for (WhichPicture = 0; WhichPicture < NumPictures; ++WhichPicture) {
        const FrameResult added = AddFrame(path, WhichPicture, bytes, byteLimit);
        // Reaching the limit counts as success once a frame is in; on the first frame it falls
        // through to the failure below. At the default limit, 1920 x 1080 frames take 8,294,400
        // bytes each, so 32 are kept and the 33rd ends the load.
        if (added == FrameResult::Full && AnimFrames > 0) break;
        if (added != FrameResult::Added || (shown && !shown(*AnimFrameAt(AnimFrames - 1)))) {
            result = FALSE;
            break;
        }
    }
    if (!result) FreeAnimFrames();
    WhichPicture = 0;
    return result;
}

void FreeAnimFrames() {
    if (AnimList) {
        // Empties the list itself instead of counting down AnimFrames, so a record that was never
        // counted goes too. The bitmap is freed first, while the record still holds its pointer.
        while (GenericNode* node = Vek_LastGenericListNode(AnimList)) {
            graphics::FreeBitMap(static_cast<AnimFrameNode*>(node)->af_BitMap);
            Vek_DeleteGenericListNode(AnimList, node);
        }
    }
    AnimFrames = 0;
}

AnimFrameNode* AnimFrameAt(ULONG index) {
    if (!AnimList || index >= AnimFrames) return nullptr;
    return static_cast<AnimFrameNode*>(Vek_GetGenericListNode(AnimList, LONG(index)));
}
