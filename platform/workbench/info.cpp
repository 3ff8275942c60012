/*
 * Collects what the file system and the icon tell about an object and lays it out in a dialog.
 * GetIconInformation locks the object, takes its full name and examine data, and unlocks it before
 * filling the fields. The icon is read after that, and its type takes precedence over the one
 * worked out from directory and protection bits. NewInformationWindow uses only the filled struct
 * and gives empty fields no row.
 */
#include "platform/workbench/info.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <ctime>

#include "platform/dos/dos.h"
#include "platform/icon/icon.h"
#include "platform/workbench/icon_picture.h"

namespace workbench {

namespace {

std::string typeName(UWORD iconType) {
    switch (iconType) {
    case icon::WBDISK: return "Disk";
    case icon::WBDRAWER: return "Drawer";
    case icon::WBTOOL: return "Tool";
    case icon::WBPROJECT: return "Project";
    case icon::WBGARBAGE: return "Trashcan";
    case icon::WBDEVICE: return "Device";
    case icon::WBKICK: return "Kick";
    case icon::WBAPPICON: return "AppIcon";
    default: return "Unknown";
    }
}

// Letters for the bits that give a right: h s p a when set, r w e d when clear.
std::string protectionText(ULONG bits) {
    // The letters run from bit 7 down to bit 0, so i = 0 tests 0x80. For example, bits 0 gives
    // "----rwed", and 0x05 sets the bits of w and d and gives "----r-e-".
    const char* letters = "hsparwed";
    std::string out;
    for (int i = 0; i < 8; ++i) {
        ULONG bit = 1u << (7 - i);
        bool given = i < 4 ? (bits & bit) != 0 : (bits & bit) == 0;
        out += given ? letters[i] : '-';
    }
    return out;
}

std::string dateText(const struct dos::DateStamp& ds) {
    timespec ts = dos::UnixFromDateStamp(ds);
    std::tm tm{};
    // The date is shown in the host's local time zone.
    localtime_r(&ts.tv_sec, &tm);
    char buf[40];
    std::strftime(buf, sizeof buf, "%d-%b-%y %H:%M:%S", &tm);
    return buf;
}

void addIconFacts(CONST_STRPTR path, IconInformation& info, bool& haveIconType) {
    // An object without an icon is no error here, so the caller's IoErr is put back whatever the
    // icon lookup did to it.
    LONG saved = dos::IoErr();
    icon::DiskObject* dob = icon::GetDiskObject(path);
    dos::SetIoErr(saved);
    if (!dob) return;
    haveIconType = true;
    info.type = typeName(dob->do_Type);
    if (dob->do_Type == icon::WBPROJECT && dob->do_DefaultTool) info.defaultTool = dob->do_DefaultTool;
    if (dob->do_Type == icon::WBTOOL) info.stack = dob->do_StackSize;
    // The array ends with a null pointer and may itself be null.
    for (STRPTR* t = dob->do_ToolTypes; t && *t; ++t) info.toolTypes.emplace_back(*t);
    // The picture is a copy, so it stays valid once the icon is freed on the next line.
    info.image = detail::IconPicture(dob);
    icon::FreeDiskObject(dob);
}

}  // namespace

BOOL GetIconInformation(CONST_STRPTR name, IconInformation& info) {
    info = {};
    BPTR lock = name ? dos::Lock(name, dos::SHARED_LOCK) : ZERO;
    if (!lock) return FALSE;
    char full[1100];
    BOOL named = dos::NameFromLock(lock, full, sizeof full);
    dos::ExamineData* ex = dos::ExamineObjectTags({{dos::EX_FileLockInput, lock}});
    dos::UnLock(lock);
    if (!named || !ex) {
        // The examine data can exist although the name could not be read, and must still be freed.
        if (ex) dos::FreeDosObject(dos::DOS_EXAMINEDATA, ex);
        return FALSE;
    }
    info.path = full;
    // A volume's root has a name like "Work:" with nothing after the colon, so the whole name
    // serves as its title.
    bool root = info.path.ends_with(':');
    info.name = root ? info.path : dos::FilePart(full);
    bool drawer = (ex->Type & dos::FSO_TYPE_MASK) == dos::FSO_TYPE_DIRECTORY;
    info.protection = protectionText(ex->Protection);
    info.date = dateText(ex->Date);
    info.comment = ex->Comment ? ex->Comment : "";
    if (!drawer && ex->FileSize >= 0) info.size = std::to_string(ex->FileSize) + " bytes";
    bool haveIconType = false;
    // A volume's icon is looked up as "Disk" in its root: "Work:" becomes "Work:Disk". The
    // temporary string lives until the call returns.
    addIconFacts(root ? (info.path + "Disk").c_str() : full, info, haveIconType);
    if (!haveIconType) {
        // A clear execute bit grants the right, so a file with the bit clear is a tool and one
        // with it set a project.
        bool tool = !drawer && !(ex->Protection & dos::FIBF_EXECUTE);
        info.type = root ? "Disk" : drawer ? "Drawer" : tool ? "Tool" : "Project";
    }
    dos::FreeDosObject(dos::DOS_EXAMINEDATA, ex);
    return TRUE;
}

QDialog* NewInformationWindow(const IconInformation& info) {
    // The dialog has no parent, so it belongs to the caller; the widgets placed in its layout are
    // deleted with it.
    auto* dialog = new QDialog;
    dialog->setWindowTitle(QString::fromStdString(info.name));
    auto* outer = new QVBoxLayout(dialog);
    if (!info.image.isNull()) {
        auto* picture = new QLabel;
        picture->setObjectName("image");
        picture->setPixmap(QPixmap::fromImage(info.image));
        outer->addWidget(picture, 0, Qt::AlignHCenter);
    }
    auto* form = new QFormLayout;
    auto row = [&](const char* label, const std::string& value, const char* id) {
        if (value.empty()) return;
        auto* v = new QLabel(QString::fromStdString(value));
        v->setObjectName(id);
        v->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Plain text keeps a comment or name containing "<b>" from being rendered as markup.
        v->setTextFormat(Qt::PlainText);
        form->addRow(label, v);
    };
    row("Name:", info.name, "name");
    row("Type:", info.type, "type");
    row("Size:", info.size, "size");
    row("Protection:", info.protection, "protection");
    row("Date:", info.date, "date");
    row("Comment:", info.comment, "comment");
    row("Default tool:", info.defaultTool, "defaultTool");
    row("Stack:", info.stack > 0 ? std::to_string(info.stack) : "", "stack");
    outer->addLayout(form);
    if (!info.toolTypes.empty()) {
        std::string lines;
        for (const std::string& t : info.toolTypes) lines += t + "\n";
        auto* types = new QPlainTextEdit(QString::fromStdString(lines));
        types->setObjectName("toolTypes");
        types->setReadOnly(true);
        outer->addWidget(new QLabel("Tool types:"));
        outer->addWidget(types);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    // The Close button has the reject role, so a click on it arrives as rejected.
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    outer->addWidget(buttons);
    return dialog;
}

}  // namespace workbench
