// The duplicate finder's engine: candidates from the locations, their keys,
// the sort and the groups that become the duplicate list.
#pragma once

#include <string>
#include <vector>

#include "platform/exec/types.h"

// One candidate file.
struct DuplicateCandidate {
    std::string key;   // by the comparison mode
    std::string name;
    std::string path;
    UQUAD size = 0;
    std::string hash;  // hash mode only
    // Hash mode with a CRC shown: the SHA-256 text of the contents, as a CRC
    // is shared by different files far too often to tell them apart alone.
    std::string proof;
    std::string host;  // hash mode, the files read only: the host's path of the file, "" when it has none
};

// The key of a file by DuplicateFileComparisonMode. Name and size keep a
// separator no name holds, so "a1" of 23 bytes and "a12" of 3 differ.
std::string DuplicateKey(CONST_STRPTR name, UQUAD size, ULONG mode);

// Collects the files under the drawer that pass the size and icon options,
// counting each in ItemsSearched. TRUE when read to its end or cancelled.
BOOL DuplicateDiscoverFiles(CONST_STRPTR path, std::vector<DuplicateCandidate>& candidates);

// Hash mode: gives its hash text (the DuplicateFileHashType preference) to
// every candidate that shares its size and its first bytes with another,
// reading on several threads where that pays, and leaves out the rest,
// which can have no duplicate. A file that cannot be hashed gets the
// requester and is left out too. A Cancel seen meanwhile (only this one,
// not one of the discovery before) ends the reading; the files hashed by
// then stay. FALSE when cancelled.
BOOL HashDuplicateCandidates(std::vector<DuplicateCandidate>& candidates);

// Sorts the candidates so equal ones lie together (keys without case; in
// hash mode size first, then the hash text and its proof) and gives the
// groups of two or more as index runs [first, last).
struct DuplicateGroup {
    size_t first, last;
};
std::vector<DuplicateGroup> GroupDuplicates(std::vector<DuplicateCandidate>& candidates, ULONG mode);

// Appends the groups' members to ContentList as duplicate results, the group
// flag alternating from 0; the number made.
LONG MakeDuplicateResults(const std::vector<DuplicateCandidate>& candidates, const std::vector<DuplicateGroup>& groups);

// The finder after its requester: searches the locations and shows the groups.
void FindDuplicates(const std::vector<std::string>& locations);

// The finder's requester: 1 after OK with valid input (SearchLocationsList
// and the options set), 0 after Cancel, Esc or the close gadget, -1 when it
// could not be shown.
LONG DuplicateFileFinderReq();
