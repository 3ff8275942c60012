// The memory pool, a zero-filled preferences record and the current tab's
// lists (ContentList, LinksList, lblist2) for the listing tests, with
// helpers that make records.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listing/current_records.h"

class ListingTest : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A drawer-contents record with the ascending DrawersOrder-0 name key.
    struct ContentNode* AddContent(const std::string& name, ULONG entryType = ET_FILE, UQUAD size = 0);
    struct DevicesNode* AddDevice(const std::string& device, const std::string& volume);
    struct ArchiveNode* AddArchive(const std::string& name, ULONG entryType = ET_FILE);
    struct AssignsNode* AddAssign(const std::string& name);
    // Names of ContentList in order, joined by ','; kind-specific name field.
    std::string ContentNames() const;
    std::string DeviceNames() const;
    std::string ArchiveNames() const;
    std::string AssignNames() const;
};

// Makes a record of the given size in list (tail) and returns it.
GenericNode* AddRecord(GenericList* list, ULONG size);
