// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/model/transactionpool.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <type_traits>

#include "core/model/parsedtransaction.h"

namespace
{

constexpr std::size_t Alignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
constexpr std::size_t SlotSize = (sizeof(TParsedTransaction) + Alignment - 1) / Alignment * Alignment;
// Slabs grow from a few kilobytes (a small statement, a test) to about 1.5 MB, a size the C
// library maps straight from the system and unmaps on release.
constexpr std::size_t FirstSlabSlots = 32;
constexpr std::size_t LargestSlabSlots = 4096;

struct TFreeSlot
{
    TFreeSlot *Next;
};

// A slab starts with this header, its slots follow at SlotsOffset.
struct TSlab
{
    TSlab *Next;
};
constexpr std::size_t SlotsOffset = (sizeof(TSlab) + Alignment - 1) / Alignment * Alignment;

class TPool
{
public:
    void *Allocate()
    {
        const std::lock_guard<std::mutex> lock(FMutex);
        void *p = Take();
        ++FLive;
        return p;
    }

    void Release(void *p) noexcept
    {
        const std::lock_guard<std::mutex> lock(FMutex);
        if (--FLive == 0) {
            // The last transaction is gone: all slabs at once, not slot by slot.
            while (FSlabs) {
                TSlab *next = FSlabs->Next;
                ::operator delete(FSlabs);
                FSlabs = next;
            }
            FSlabCount = 0;
            FFree = nullptr;
            FNext = FEnd = nullptr;
            return;
        }
        FFree = new (p) TFreeSlot {FFree};
    }

    std::size_t Live()
    {
        const std::lock_guard<std::mutex> lock(FMutex);
        return FLive;
    }

    std::size_t Slabs()
    {
        const std::lock_guard<std::mutex> lock(FMutex);
        return FSlabCount;
    }

private:
    void *Take()
    {
        if (FFree) {
            TFreeSlot *slot = FFree;
            FFree = slot->Next;
            return slot;
        }
        if (FNext == FEnd)
            Grow();
        void *p = FNext;
        FNext += SlotSize;
        return p;
    }

    void Grow()
    {
        const std::size_t slots = std::min(LargestSlabSlots, FirstSlabSlots << std::min<std::size_t>(FSlabCount, 7));
        auto *memory = static_cast<std::byte *>(::operator new(SlotsOffset + slots * SlotSize));
        FSlabs = new (memory) TSlab {FSlabs};
        ++FSlabCount;
        FNext = memory + SlotsOffset;
        FEnd = FNext + slots * SlotSize;
    }

    std::mutex FMutex;
    TSlab *FSlabs = nullptr;
    std::size_t FSlabCount = 0;
    TFreeSlot *FFree = nullptr;
    std::byte *FNext = nullptr;
    std::byte *FEnd = nullptr;
    std::size_t FLive = 0;
};

// Constant-initialised and without a destructor of its own: transactions may still be freed
// while the program's other statics go away.
constinit TPool thePool;
static_assert(std::is_trivially_destructible_v<TPool>);

TPool &pool()
{
    return thePool;
}

} // namespace

namespace TransactionPool
{

void *Allocate(std::size_t size)
{
    if (size != sizeof(TParsedTransaction))
        return ::operator new(size);
    return pool().Allocate();
}

void Release(void *p, std::size_t size) noexcept
{
    if (!p)
        return;
    if (size != sizeof(TParsedTransaction)) {
        ::operator delete(p);
        return;
    }
    pool().Release(p);
}

std::size_t LiveCount()
{
    return pool().Live();
}

std::size_t SlabCount()
{
    return pool().Slabs();
}

} // namespace TransactionPool
