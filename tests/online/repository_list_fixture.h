// A repository list against its own loopback server: the service's host
// pointed at it, the day caches removed, requesters answered by script.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "listing/current_records.h"
#include "listing/records.h"
#include "listing/special/special_fixture.h"
#include "loopback_http_server.h"
#include "platform/dos/namespace.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/intuition/scripted.h"

// Gives the list tests a fresh server and a clean start, and reads their results out of the global
// ContentList. The derived class names the environment variable that redirects its service and the
// cache files to remove. A derived SetUp must call this one before adding its own answers, and
// TearDown undoes the process-wide settings so that no later test meets them.
template <typename Node>
class RepositoryListTest : public SpecialListTest {
protected:
    // Only the pointers are kept, so the strings must outlive the fixture, as literals do.
    RepositoryListTest(const char* hostVariable, std::initializer_list<const char*> caches)
        : hostVariable_(hostVariable), caches_(caches) {}

    void SetUp() override {
        SpecialListTest::SetUp();
        ASSERT_NE(server_.Port(), 0);
        setenv(hostVariable_, server_.HostPort().c_str(), 1);
        intuition::ResetScriptedAnswers();
        intuition::EnableScriptedAnswers(true);
        // A cache left by an earlier run could otherwise be read instead of asking the server. One
        // that is not there is no error.
        for (const char* cache : caches_) {
            std::string host;
            if (dos::AmigaToHostPath(cache, host)) std::filesystem::remove(host);
        }
    }
    void TearDown() override {
        intuition::EnableScriptedAnswers(false);
        unsetenv(hostVariable_);
        SpecialListTest::TearDown();
    }
    static std::vector<std::string> Records() {
        std::vector<std::string> keys;
        // The list ends at a tail node whose successor is null, so an empty list gives no keys.
        // The cast relies on the link being the first part of Node.
        for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
            keys.push_back(reinterpret_cast<Node*>(n)->rn_Key);
        return keys;
    }
    void SelectAllRows() {
        for (int i = 0; i < RowCount(); ++i)
            gadgets::SetListBrowserNodeAttrs(Row(i), gadgets::LBNA_Selected, TRUE, utility::TAG_END);
    }
    // Gives the first exact match, case included, or null. The node still belongs to the list.
    static Node* Named(const std::string& name) {
        for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
            if (reinterpret_cast<Node*>(n)->rn_Name == name) return reinterpret_cast<Node*>(n);
        return nullptr;
    }

    LoopbackHttpServer server_;

private:
    const char* hostVariable_;
    std::vector<const char*> caches_;
};
