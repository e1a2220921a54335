#pragma once

// The late-bound side of an automation object: members found by name and invoked by their
// dispatch identifier, as a client that holds no vtable declaration of the interface calls them.

#include "automation/Dispatch.h"
#include "automation/OleVariant.h"

#include <cstdint>
#include <string>
#include <vector>

namespace automation {

using DispId = int32_t;

// How a member is invoked; a property get may be asked together with a method call, as clients
// do for members that are either.
enum InvokeFlags : int32_t {
    DISPATCH_METHOD = 1,
    DISPATCH_PROPERTYGET = 2,
    DISPATCH_PROPERTYPUT = 4,
};

// The status codes a dispatch interface answers with.
constexpr int32_t DISP_E_MEMBERNOTFOUND = static_cast<int32_t>(0x80020003);
constexpr int32_t DISP_E_UNKNOWNNAME = static_cast<int32_t>(0x80020006);
constexpr int32_t DISP_E_BADPARAMCOUNT = static_cast<int32_t>(0x8002000E);

class IDispatchInvoke : public virtual Dispatch {
public:
    // The identifier of a member by its name (compared without regard to case); an unknown name
    // raises EOleException with DISP_E_UNKNOWNNAME.
    virtual DispId GetIDOfName(const std::u16string& name) = 0;
    // Invokes a member with its arguments in their declared order; an unknown identifier raises
    // DISP_E_MEMBERNOTFOUND, a wrong number of arguments DISP_E_BADPARAMCOUNT.
    virtual OleVariant Invoke(DispId member, int32_t flags,
                              const std::vector<OleVariant>& args) = 0;
};

} // namespace automation
