// The commodity of resident mode: broker, hot key and their removal.
#include "app/commodity.h"

#include <cstdio>

#include "app/app_services.h"
#include "app/copy_messages.h"
#include "prefs/prefs_record.h"
#include "support/catalog.h"

// Sets up the broker and hot key of resident mode and takes them down again, with all state in the
// globals below. The port comes first, because both the broker and the hot key filter are given
// it; then the hot key text is checked, and only then is the broker made, the filter attached and
// the broker activated. A failure part way leaves what exists in the globals, and
// ShutDownCommodity copes with any such stage.
commodities::NewBroker newbroker{commodities::NB_VERSION, "Orvane", "Orvane", "", commodities::NBU_UNIQUE |
                                 commodities::NBU_NOTIFY, 0, 0, nullptr, 0};
exec::MsgPort* CxPort = nullptr;
ULONG CxSignal = 0;
commodities::CxObj* broker = nullptr;
commodities::CxObj* filter1 = nullptr;
commodities::CxMsg* CxMessage = nullptr;

// A null text gives just the prefix. With the 128-byte buffer of SetUpCommodity, 120 characters of
// hot key text fit after the 7 of "rawkey " and before the terminator; longer text is cut.
void HotKeyDescription(char* buffer, size_t size, CONST_STRPTR hotKey) {
    std::snprintf(buffer, size, "rawkey %s", hotKey ? hotKey : "");
}

BOOL ValidInputDescription(CONST_STRPTR description) {
    // The text is tested by building a throwaway filter from it, attached to nothing, and asking
    // that object for its error.
    commodities::CxObj* test = commodities::CxFilter(description);
    const BOOL valid = test && !(commodities::CxObjError(test) & commodities::COERR_BADFILTER);
    commodities::DeleteCxObj(test);
    return valid;
}

BOOL SetUpCommodity() {
    newbroker.nb_Descr = Vek_LocaleString(MSG_COMMODITY_DESCRIPTION);
    CxPort = exec::CreateMsgPort();
    if (!CxPort) return FALSE;
    newbroker.nb_Port = CxPort;
    newbroker.nb_Flags |= commodities::COF_SHOW_HIDE;
    CxSignal = 1UL << CxPort->mp_SigBit;

    char description[128];
    HotKeyDescription(description, sizeof description, Prefs ? Prefs->HotKey : "");
    if (!ValidInputDescription(description)) {
        ShowCopyMessage(REQ_IMAGE_ERROR, Vek_LocaleString(MSG_INVALID_HOT_KEY));
        return FALSE;
    }
    LONG error = 0;
    broker = commodities::CxBroker(&newbroker, &error);
    if (!broker) return FALSE;
    filter1 = commodities::HotKey(description, CxPort, HOTKEY_ID);
    if (!filter1) return FALSE;
    commodities::AttachCxObj(broker, filter1);
    if (commodities::CxObjError(filter1)) return FALSE;
    commodities::ActivateCxObj(broker, 1);
    return TRUE;
}

void ShutDownCommodity() {
    // DeleteCxObjAll also deletes the filter attached to the broker, so filter1 is only cleared.
    // The broker goes before the port, so that nothing new arrives while the queue is answered and
    // the port deleted.
    if (broker) commodities::DeleteCxObjAll(broker);
    broker = nullptr;
    filter1 = nullptr;
    if (CxPort) {
        while (exec::Message* message = exec::GetMsg(CxPort)) exec::ReplyMsg(message);
        exec::DeleteMsgPort(CxPort);
        CxPort = nullptr;
    }
    CxSignal = 0;
}
