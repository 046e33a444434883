#include "netframework/NetModule.h"

#include <clocale>
#include <cwctype>
#include <memory>

#include <corebase/DllModule.h>
#include <corebase/Translation.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>

namespace {

CADWrapper* Cad()
{
    return CadInterface::Get();
}

bool FileExists(const CString& path)
{
    return afx::PathExists(path);
}

bool StartsWithNoCase(const CString& text, const wchar_t* prefix)
{
    const CString p(prefix);
    return text.GetLength() >= p.GetLength() && text.Left(p.GetLength()).CompareNoCase(p) == 0;
}

} // namespace

NetModuleState& GetNetModuleState()
{
    static NetModuleState state;
    return state;
}

void SetNetModuleIdentity(const NetModuleIdentity& identity)
{
    GetNetModuleState().identity = identity;
}

extern "C" int setCallingModule(INT_PTR value)
{
    if (value) GetNetModuleState().callingModule = value;
    return 0;
}

void InitModuleServices(HINSTANCE instance, CTranslationModule*& translationModule)
{
    NetModuleState& s = GetNetModuleState();
    if (!s.dllModule) {
        s.dllModule = new CDllModule;
        // Lives until process exit.
        static std::unique_ptr<CDllModule> owner(s.dllModule);
    }
    s.dllModule->Init(instance);
    translationModule = CTranslationManager::GetInstance().AddModule(instance);
}

void NetModuleProcessAttach(HINSTANCE instance)
{
    NetModuleState& s = GetNetModuleState();
    s.callingModule = 0;
    s.instance = instance;
    // Numbers are written and read with a decimal point in every user locale.
    std::setlocale(LC_NUMERIC, "C");
    s.resourceHandle = instance;
    InitModuleServices(instance, s.translationModule);
}

void NetModuleProcessDetach()
{
    NetModuleState& s = GetNetModuleState();
    if (s.releaseModuleData) s.releaseModuleData();
}

CDllModule* GetModuleObject()
{
    return GetNetModuleState().dllModule;
}

CTranslationModule* GetModuleTranslationModule()
{
    return GetNetModuleState().translationModule;
}

CString GetModuleDataFolder(CDllModule* module)
{
    return module ? CString(module->Get(7)) : CString();
}

int GetNetModuleNumber()
{
    return GetNetModuleState().identity.moduleNumber;
}

CString GetNetKey()
{
    return GetNetModuleState().identity.netKey;
}

bool IsRevitHost()
{
    int& cache = GetNetModuleState().revitCache;
    if (cache < 0) cache = Cad()->getHostType() == 2 ? 1 : 0;
    return cache == 1;
}

bool IsArxHost()
{
    int& cache = GetNetModuleState().arxCache;
    if (cache < 0) cache = Cad()->getHostType() == 0 ? 1 : 0;
    return cache == 1;
}

CString GetCalculatorImageFile()
{
    CString value;
    Cad()->getStringVariable(static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()),
                             L"CALCULATOR_IMAGE_FILE", value, 3);
    return value;
}

CString GetModuleFilePath(HINSTANCE instance)
{
    return afx::GetModuleFilePath(instance);
}

CString GetModuleFolder(HINSTANCE instance)
{
    CString path = GetModuleFilePath(instance);
    const int slash = path.ReverseFind(L'\\');
    return slash < 0 ? path : path.Left(slash + 1);
}

CString FindModuleLibraryFile(const CString& base, const CString& name)
{
    const CString candidates[] = {
        base + name,
        base + L"..\\Common Files\\Dll\\" + name,
        base + L"..\\..\\Common Files\\Dll\\" + name,
        base + L"..\\..\\..\\Common Files\\Dll\\" + name,
        base + L"Tools\\" + name,
    };
    for (const CString& c : candidates)
        if (FileExists(c)) return c;
    return candidates[4];
}

HMODULE LoadModuleLibrary(const CString& name, HINSTANCE module, const CString& subfolder, bool quiet)
{
    const CString path = FindModuleLibraryFile(GetModuleFolder(module) + subfolder, name);
    HMODULE handle = ::LoadLibraryW(path);
    if (!handle && !quiet) {
        CString text;
        text.Format(L"\nError loading module: %s\n%i", static_cast<const wchar_t*>(name),
                    static_cast<int>(::GetLastError()));
        AfxMessageBox(text, MB_ICONERROR);
    }
    return handle;
}

HMODULE DelayLoadNotifyHook(const CString& name)
{
    NetModuleState& s = GetNetModuleState();
    s.failureMessageShown = false;
    if (HMODULE loaded = ::GetModuleHandleW(name)) {
        // Only adds a reference to the library already in the process.
        ::LoadLibraryW(name);
        return loaded;
    }
    if (!StartsWithNoCase(name, L"corebase_")) return LoadVexaroLib(name, s.instance);
    HMODULE handle = LoadModuleLibrary(name, s.instance, L"Tools\\", true);
    if (!handle) handle = LoadModuleLibrary(name, s.instance, L"..\\Tools\\", false);
    return handle;
}

CModuleLoadError::CModuleLoadError(const CString& library, const CString& message)
    : std::runtime_error(CStringA(message).GetString()), m_library(library)
{
}

void DelayLoadFailureHook(const CString& library, int ordinal, const CString& entry)
{
    NetModuleState& s = GetNetModuleState();
    const CString self = GetModuleFilePath(s.instance);
    CString text;
    if (ordinal < 0 && entry.IsEmpty()) {
        text.Format(L"Error in %s!\nRequired program part %s cannot be found.",
                    static_cast<const wchar_t*>(self), static_cast<const wchar_t*>(library));
    } else {
        text.Format(L"Error in %s!\nRequired program part %s is not compatible with the current "
                    L"program version.\nMissing function: No. %d",
                    static_cast<const wchar_t*>(self), static_cast<const wchar_t*>(library), ordinal);
    }
    if (!s.failureMessageShown) ::MessageBoxW(nullptr, text, L"DLL Error", MB_OK);
    s.failureMessageShown = true;

    CString reason = text;
    if (!entry.IsEmpty()) reason += L" (" + entry + L")";
    throw CModuleLoadError(library, reason);
}

HMODULE CDelayLoadLibrary::handle()
{
    if (m_handle) return m_handle;
    if (m_failed) {
        throw CModuleLoadError(m_name, L"Required program part " + m_name + L" cannot be found.");
    }
    m_handle = DelayLoadNotifyHook(m_name);
    if (!m_handle) m_handle = ::LoadLibraryW(m_name);
    if (!m_handle) {
        m_failed = true;
        DelayLoadFailureHook(m_name, -1, CString());
    }
    return m_handle;
}

void* CDelayLoadLibrary::entry(const char* entryName, int ordinal)
{
    HMODULE h = handle();
    void* address = reinterpret_cast<void*>(::GetProcAddress(h, entryName));
    if (!address) DelayLoadFailureHook(m_name, ordinal, CString(entryName));
    return address;
}

CModuleResourceScope::CModuleResourceScope()
{
    m_saved = AfxGetResourceHandle();
    if (HINSTANCE own = GetNetModuleState().resourceHandle) AfxSetResourceHandle(own);
}

CModuleResourceScope::~CModuleResourceScope()
{
    if (m_saved) AfxSetResourceHandle(m_saved);
}
