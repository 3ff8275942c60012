/*
 * Builds by hand the state that listing code expects of a running program, and takes it down again
 * after each test. SetUp makes the pool, the preferences, the two record lists and the row list
 * lblist2, with LBLocation naming the kind of record ContentList holds. The Add helpers then put
 * defaulted records at the tail of ContentList, and the Names methods read them back as one string
 * for comparing. TearDown goes the other way: rows, objects owned by records, the lists,
 * preferences and the pool last.
 */
#include "listing_fixture.h"

#include <cstring>

#include "doubles/doubles.h"
#include "listing/list_release.h"
#include "platform/exec/sysobject.h"
#include "platform/gadgets/listbrowser.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"
#include "support/memory.h"

// Takes a size and not a type, so one helper serves records of every kind; the caller casts the
// result to the struct whose size it passed.
GenericNode* AddRecord(GenericList* list, ULONG size) {
    GenericNode* node = Vek_CreateGenericListNode(size, "");
    EXPECT_NE(node, nullptr);
    Vek_AddGenericListNode(list, node, GL_ADD_TAIL);
    return node;
}

void ListingTest::SetUp() {
    // The pool comes first because the generic lists below are made from it.
    ASSERT_TRUE(Vek_MemorySetup(3720, 93000));
    ASSERT_TRUE(DefaultPrefs());
    doubles::Reset();
    ContentList = Vek_CreateGenericList();
    LinksList = Vek_CreateGenericList();
    const utility::TagItem none[] = {{utility::TAG_END, 0}};
    lblist2 = static_cast<exec::List*>(exec::AllocSysObject(exec::ASOT_LIST, none));
    LBLocation = LBL_CONTENT;
}

void ListingTest::TearDown() {
    // Rows go before the records, since their user data points at them.
    gadgets::FreeListBrowserList(lblist2);
    exec::FreeSysObject(exec::ASOT_LIST, lblist2);
    lblist2 = nullptr;
    // Records of the content kinds may own objects and comments.
    if (LBLocation == LBL_CONTENT || LBLocation == LBL_SEARCH || LBLocation == LBL_DUPLICATES ||
        LBLocation == LBL_WORKBENCH) {
        // The cast holds only while LBLocation tells the true kind of the records, so a test that
        // switches kinds must leave the two in agreement. The successor is read after the call, so
        // the record itself stays linked until its list is deleted.
        for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
            FreeContentNode(reinterpret_cast<struct ContentNode*>(n), TRUE);
    }
    Vek_DeleteGenericList(ContentList);
    Vek_DeleteGenericList(LinksList);
    ContentList = LinksList = nullptr;
    FreePrefs();
    Vek_MemoryCleanup();
}

struct ContentNode* ListingTest::AddContent(const std::string& name, ULONG entryType, UQUAD size) {
    auto* r = NewContentNode("");
    EXPECT_NE(r, nullptr);
    Vek_AddGenericListNode(ContentList, r, GL_ADD_TAIL);
    // The defaults wipe the name, so they have to come before the fields are filled.
    DefaultContentNode(r);
    SetContentName(r, name.c_str());
    SetContentPath(r, ("Work:" + name).c_str());
    SetContentKeyToName(r);
    r->cn_EntryType = entryType;
    // The type is set first because the key's first character depends on it: with order and
    // direction 0 a drawer gets '0' and a file '1'.
    SetContentNameKey(r, 0, 0);
    r->cn_Size = size;
    if (IsDrawerLike(entryType)) r->cn_Version = -1.0f;
    return r;
}

struct DevicesNode* ListingTest::AddDevice(const std::string& device, const std::string& volume) {
    auto* r = reinterpret_cast<struct DevicesNode*>(AddRecord(ContentList, sizeof(struct DevicesNode)));
    // The record is already linked here; the defaults clear its fields but not its linkage.
    DefaultDeviceNode(r);
    BoundedCopy(r->dn_Device, device.c_str(), sizeof r->dn_Device);
    BoundedCopy(r->dn_Volume, volume.c_str(), sizeof r->dn_Volume);
    BoundedCopy(r->dn_Key, ("[Dev]" + device).c_str(), sizeof r->dn_Key);
    return r;
}

struct ArchiveNode* ListingTest::AddArchive(const std::string& name, ULONG entryType) {
    auto* r = reinterpret_cast<struct ArchiveNode*>(AddRecord(ContentList, sizeof(struct ArchiveNode)));
    DefaultArchiveNode(r);
    BoundedCopy(r->ar_Name, name.c_str(), sizeof r->ar_Name);
    MakeNameKey(r->ar_NameKey, name.c_str(), 0, 0, entryType);
    BoundedCopy(r->ar_Path, name.c_str(), sizeof r->ar_Path);
    BoundedCopy(r->ar_Key, ("[Arc]" + name).c_str(), sizeof r->ar_Key);
    r->ar_EntryType = entryType;
    return r;
}

struct AssignsNode* ListingTest::AddAssign(const std::string& name) {
    auto* r = reinterpret_cast<struct AssignsNode*>(AddRecord(ContentList, sizeof(struct AssignsNode)));
    DefaultAssignsNode(r);
    BoundedCopy(r->an_Name, name.c_str(), sizeof r->an_Name);
    BoundedCopy(r->an_Key, ("[Ass]" + name).c_str(), sizeof r->an_Key);
    return r;
}

namespace {
// Walks to the list's end marker, the node without a successor, and lets the callable pick the
// name field of the given record type. The comma goes in front of each name but the first, so "a"
// and "b" give "a,b" and an empty list gives "".
template <typename Record, typename Field>
std::string Join(GenericList* list, Field field) {
    std::string out;
    for (auto* n = list->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
        if (!out.empty()) out += ",";
        out += field(reinterpret_cast<Record*>(n));
    }
    return out;
}
}  // namespace

std::string ListingTest::ContentNames() const {
    return Join<struct ContentNode>(ContentList, [](auto* r) { return std::string(r->cn_Name); });
}
std::string ListingTest::DeviceNames() const {
    return Join<struct DevicesNode>(ContentList, [](auto* r) { return std::string(r->dn_Device); });
}
std::string ListingTest::ArchiveNames() const {
    return Join<struct ArchiveNode>(ContentList, [](auto* r) { return std::string(r->ar_Name); });
}
std::string ListingTest::AssignNames() const {
    return Join<struct AssignsNode>(ContentList, [](auto* r) { return std::string(r->an_Name); });
}
