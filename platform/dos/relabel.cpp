// Relabel: a volume's name is changed in the host's volume table only, never
// on the file system itself. The names are kept in the system tree, one line
// per volume root ("<host path>\t<name>"), so they outlive the session and
// every copy that rebuilds its devices sees them.
#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

#include "platform/dos/doslist.h"
#include "platform/dos/errors.h"
#include "platform/dos/hostnames.h"
#include "platform/dos/internal.h"
#include "platform/dos/namespace.h"
#include "platform/dos/volume_labels.h"

namespace dos {

using namespace detail;

namespace {

constexpr size_t kMaxVolumeName = 107;

std::string LabelsFile() { return State().config.systemDir + "/Devs/VolumeLabels"; }

std::map<std::string, std::string> ReadLabels() {
    std::map<std::string, std::string> labels;
    std::ifstream in(LabelsFile());
    std::string line;
    while (std::getline(in, line)) {
        const size_t tab = line.find('\t');
        if (tab != std::string::npos && tab > 0 && tab + 1 < line.size()) labels[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return labels;
}

// Written beside the old table and put in its place in one rename.
bool WriteLabels(const std::map<std::string, std::string>& labels) {
    const std::string file = LabelsFile();
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    const std::string temporary = file + ".new" + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::trunc);
        for (const auto& [root, name] : labels) out << root << '\t' << name << '\n';
        out.flush();
        if (!out) {
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    if (std::rename(temporary.c_str(), file.c_str()) != 0) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

bool ValidVolumeName(const std::string& name) {
    return !name.empty() && name.size() <= kMaxVolumeName && name.find_first_of(":/\t\n") == std::string::npos;
}

// The volume entry of a drive given by device or volume name (colon optional).
DosList* VolumeOfDrive(std::string drive) {
    if (!drive.empty() && drive.back() == ':') drive.pop_back();
    for (auto& e : State().entries)
        if ((e->dol_Type == DLT_DEVICE || e->dol_Type == DLT_VOLUME) && !e->dol_HostPath.empty() &&
            (NameEqualsNoCase(e->dol_DeviceName, drive) || NameEqualsNoCase(e->dol_VolumeName, drive)))
            for (auto& v : State().entries)
                if (v->dol_Type == DLT_VOLUME && v->dol_HostPath == e->dol_HostPath) return v.get();
    return nullptr;
}

// Another device or volume (or an assign) already answers to the name.
bool NameTaken(const std::string& name, const DosList* volume) {
    for (auto& e : State().entries)
        if (NameEqualsNoCase(e->dol_Name, name) && e->dol_HostPath != volume->dol_HostPath) return true;
    return false;
}

}  // namespace

namespace detail {

void ApplyVolumeLabels(std::vector<DosList>& devices) {
    const auto labels = ReadLabels();
    for (DosList& d : devices)
        if (auto it = labels.find(d.dol_HostPath); it != labels.end() && ValidVolumeName(it->second))
            d.dol_VolumeName = it->second;
}

}  // namespace detail

BOOL Relabel(CONST_STRPTR drive, CONST_STRPTR newName) {
    if (!drive || !newName) return Fail(ERROR_REQUIRED_ARG_MISSING);
    const std::string name = newName;
    if (!ValidVolumeName(name)) return Fail(ERROR_INVALID_COMPONENT_NAME);
    std::lock_guard guard(ListMutex());
    EnsureInitialised();
    const DosList* volume = VolumeOfDrive(drive);
    if (!volume) return Fail(ERROR_DEVICE_NOT_MOUNTED);
    if (volume->dol_HostPath.find_first_of("\t\n") != std::string::npos) return Fail(ERROR_OBJECT_WRONG_TYPE);
    if (NameTaken(name, volume)) return Fail(ERROR_OBJECT_EXISTS);
    auto labels = ReadLabels();
    labels[volume->dol_HostPath] = name;
    if (!WriteLabels(labels)) return Fail(ERROR_DISK_FULL);
    RefreshMounts();
    return TRUE;
}

std::string VolumeLabelsFile() {
    std::lock_guard guard(ListMutex());
    EnsureInitialised();
    return LabelsFile();
}

}  // namespace dos
