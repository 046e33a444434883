#pragma once
// The frame that every network-module library carries: its entry, the search
// for the maker's libraries, the module's identity (module number, network
// key, kind of CAD host), its resource scope and a few module-wide services.

#include <stdexcept>
#include <string>

#include <afx/collections.h>
#include <afx/string.h>

class CDllModule;
class CTranslationModule;

// Values that differ per network module, set by the module before its entry
// runs (the heating module changes them when it switches to cooling).
struct NetModuleIdentity
{
    int moduleNumber = 6;   // CADWrapper::enModuletype: 2 drinking water, 1 heating ...
    CString netKey;         // "PW", "HT"/"CO", "WW", "GS"
    CString xdataCode;      // net code of the extended-data application names ("TW" ...)
    CString title;          // module title, caption of its message boxes
};

// Module-wide values, one set per loaded module library.
struct NetModuleState
{
    NetModuleIdentity identity;
    HINSTANCE instance = nullptr;
    HINSTANCE resourceHandle = nullptr;
    INT_PTR callingModule = 0;
    CDllModule* dllModule = nullptr;           // owned, deleted at process exit
    CTranslationModule* translationModule = nullptr;
    int revitCache = -1;                       // -1 not asked yet
    int arxCache = -1;
    bool failureMessageShown = false;
    void (*releaseModuleData)() = nullptr;     // the module's shutdown
};

NetModuleState& GetNetModuleState();
void SetNetModuleIdentity(const NetModuleIdentity& identity);

// Library entry: process attach and detach (thread attach/detach do nothing).
void NetModuleProcessAttach(HINSTANCE instance);
void NetModuleProcessDetach();

void InitModuleServices(HINSTANCE instance, CTranslationModule*& translationModule);
CString GetModuleDataFolder(CDllModule* module);
CDllModule* GetModuleObject();
CTranslationModule* GetModuleTranslationModule();

int GetNetModuleNumber();
CString GetNetKey();
bool IsRevitHost();
bool IsArxHost();
CString GetCalculatorImageFile();

// Stores a non-null value handed over by the CAD bridge; answers 0.
extern "C" int setCallingModule(INT_PTR value);

// --- finding and loading the maker's libraries
CString GetModuleFilePath(HINSTANCE instance);
CString GetModuleFolder(HINSTANCE instance);
// The first existing of: base + name, the "Common Files\Dll\" folders one to
// three levels up, base + "Tools\" + name; the last one when none exists.
CString FindModuleLibraryFile(const CString& baseFolder, const CString& name);
HMODULE LoadModuleLibrary(const CString& name, HINSTANCE module, const CString& subfolder, bool quiet);
// Binds a library of the maker on first use (an already loaded one by name,
// corebase's family from "Tools\" or "..\Tools\", the others through
// LoadVexaroLib); null when not found.
HMODULE DelayLoadNotifyHook(const CString& name);

// Raised when a library bound on first use or one of its entries is missing.
class CModuleLoadError : public std::runtime_error
{
public:
    CModuleLoadError(const CString& library, const CString& message);
    const CString& library() const { return m_library; }

private:
    CString m_library;
};

// Shows the "DLL Error" message for a missing library (ordinal < 0) or entry,
// once until the next library load, and raises CModuleLoadError naming the
// library. A missing library never reads as a call that returned 0.
[[noreturn]] void DelayLoadFailureHook(const CString& library, int ordinal, const CString& entry);

// A library of the maker bound on first use.
class CDelayLoadLibrary
{
public:
    explicit CDelayLoadLibrary(const wchar_t* name) : m_name(name) {}

    const CString& name() const { return m_name; }
    // Loads the library when needed; raises CModuleLoadError when it is missing.
    HMODULE handle();
    // The entry's address; raises CModuleLoadError when the library or the
    // entry is missing.
    void* entry(const char* entryName, int ordinal);
    template <class F>
    F* function(const char* entryName, int ordinal)
    {
        return reinterpret_cast<F*>(entry(entryName, ordinal));
    }

private:
    CString m_name;
    HMODULE m_handle = nullptr;
    bool m_failed = false;
};

// Makes the module's resources current for its lifetime.
class CModuleResourceScope
{
public:
    CModuleResourceScope();
    ~CModuleResourceScope();
    CModuleResourceScope(const CModuleResourceScope&) = delete;
    CModuleResourceScope& operator=(const CModuleResourceScope&) = delete;

private:
    HINSTANCE m_saved = nullptr;
};
