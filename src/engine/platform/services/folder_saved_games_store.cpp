/*
 * Keeps named save slots as files in one folder, with the disk work done on a worker thread.
 * SignIn, Read and Commit queue a job; the worker runs the jobs one by one in the order asked and
 * puts each outcome in a list of answers. Callbacks run only inside Poll, on the thread that calls
 * it, so a caller that stops polling hears nothing more. One mutex guards the jobs, the answers
 * and the stopping flag. Without a folder there is no worker, and requests are answered as failed,
 * still through Poll.
 */
#include "engine/platform/services/saved_games_store.hpp"

#include "engine/core/log.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fstream>
#include <mutex>
#include <thread>

namespace rotfang {

namespace {

namespace fs = std::filesystem;

/// A slot file: a first line "rotfang-slot <played days> <bytes>", then the data.
constexpr std::string_view Header = "rotfang-slot";

// A write may take only part of the text or be interrupted by a signal, so the loop goes on from
// the first byte not yet taken. With 10 bytes and a first count of 4, the second call offers 6
// bytes from offset 4.
bool WriteAll(int file, const std::string& text) {
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = ::write(file, text.data() + written, text.size() - written);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        written += static_cast<size_t>(count);
    }
    return true;
}

/// Writes a whole file under a temporary name, makes it last, then puts it in place in one step.
bool WriteAtomically(const fs::path& path, const std::string& text) {
    fs::path temporary = path;
    // In the slot's own folder, since a rename cannot cross file systems.
    temporary += ".writing";
    const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0) {
        return false;
    }
    // The data must reach the disk before the rename, or a crash could leave the slot's name on an
    // incomplete file. Until the rename the old slot is untouched, so a failure costs only the
    // temporary file.
    const bool written = WriteAll(file, text) && ::fsync(file) == 0;
    const bool closed = ::close(file) == 0;
    std::error_code error;
    if (!written || !closed) {
        fs::remove(temporary, error);
        return false;
    }
    fs::rename(temporary, path, error);
    if (error) {
        fs::remove(temporary, error);
        return false;
    }
    // The rename lasts once the folder itself is written.
    const int folder = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

// Has three outcomes: an empty Slot where nothing was saved, a filled one, and nullopt where the
// file cannot be read or does not match its header.
std::optional<SavedGamesStore::Slot> ReadSlot(const fs::path& path) {
    std::error_code error;
    // A slot never written, or a file left empty, holds nothing.
    if (!fs::exists(path, error) || (fs::is_regular_file(path, error) && fs::file_size(path, error) == 0)) {
        return error ? std::nullopt : std::optional(SavedGamesStore::Slot{});
    }
    std::ifstream file(path, std::ios::binary);
    std::string header;
    double days = 0;
    size_t size = 0;
    // The newline is consumed here, so the data starts at the very next byte: "rotfang-slot 12.5
    // 3", a newline, then exactly 3 bytes.
    if (!(file >> header >> days >> size) || header != Header || file.get() != '\n') {
        return std::nullopt;
    }
    std::vector<std::uint8_t> data(size);
    // Fewer bytes than the header promises fail the read, and extra ones fail the peek; either way
    // the slot counts as unreadable, not as empty.
    if (!file.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(size)) ||
        file.peek() != std::char_traits<char>::eof()) {
        return std::nullopt;
    }
    return SavedGamesStore::Slot{std::move(data), days};
}

/// A name beside the slot that no other copy has, for a copy that is kept.
fs::path KeptPath(const fs::path& slot) {
    const auto stamp =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // Copies made in the same millisecond differ by the counter: a stamp of 1000 gives
    // ".kept-1000", then ".kept-1000-1", then ".kept-1000-2".
    for (int extra = 0;; ++extra) {
        fs::path kept = slot;
        kept += fmt::format(".kept-{}{}", stamp, extra == 0 ? std::string() : fmt::format("-{}", extra));
        std::error_code error;
        if (!fs::exists(kept, error)) {
            return kept;
        }
    }
}

class FolderSavedGamesStore final : public SavedGamesStore {
public:
    // The thread starts in the body, not in the initialiser list: _worker is declared before the
    // mutex and the queues that Work uses, and those must exist first.
    explicit FolderSavedGamesStore(std::optional<fs::path> folder) : _folder(std::move(folder)) {
        if (_folder) {
            _worker = std::thread([this] { Work(); });
        }
    }

    // Blocks until the jobs already queued are done. Answers not yet polled are dropped with the
    // object.
    ~FolderSavedGamesStore() override {
        if (_worker.joinable()) {
            {
                std::lock_guard lock(_mutex);
                // Set under the mutex, so the worker cannot miss it between testing its condition
                // and going to sleep.
                _stopping = true;
            }
            _wake.notify_all();
            _worker.join();
        }
    }

    void SignIn(std::function<void(bool)> answer) override {
        if (!_folder) {
            Answer([answer = std::move(answer)] { answer(false); });
            return;
        }
        Queue([this, answer = std::move(answer)]() mutable {
            std::error_code error;
            fs::create_directories(*_folder, error);
            // This check decides, not the error from creating the folder, so one that already
            // exists is usable.
            const bool usable = fs::is_directory(*_folder, error);
            if (!usable) {
                Log::Warning("The saved-games folder {} cannot be used", _folder->string());
            }
            Answer([answer = std::move(answer), usable] { answer(usable); });
        });
    }

    void Read(const std::string& name, std::function<void(std::optional<Slot>)> answer) override {
        if (!_folder) {
            Answer([answer = std::move(answer)] { answer(std::nullopt); });
            return;
        }
        Queue([this, name, answer = std::move(answer)]() mutable {
            std::optional<Slot> slot = ReadSlot(SlotPath(name));
            Answer([answer = std::move(answer), slot = std::move(slot)]() mutable { answer(std::move(slot)); });
        });
    }

    void Commit(const std::string& name, Slot slot, bool keepPrevious, std::function<void(bool)> answer) override {
        if (!_folder) {
            Answer([answer = std::move(answer)] { answer(false); });
            return;
        }
        Queue([this, name, slot = std::move(slot), keepPrevious, answer = std::move(answer)]() mutable {
            const fs::path path = SlotPath(name);
            bool written = true;
            std::error_code error;
            // Copied, not moved, so the slot stays in place if the write fails. A failed copy
            // stops the commit, since the new data would otherwise replace a save that was to be
            // kept.
            if (keepPrevious && fs::exists(path, error)) {
                fs::copy_file(path, KeptPath(path), error);
                written = !error;
            }
            if (written) {
                std::string text = fmt::format("{} {} {}\n", Header, slot.playedDays, slot.data.size());
                text.append(slot.data.begin(), slot.data.end());
                written = WriteAtomically(path, text);
            }
            Answer([answer = std::move(answer), written] { answer(written); });
        });
    }

    void Poll() override {
        std::deque<std::function<void()>> ready;
        {
            std::lock_guard lock(_mutex);
            // Taken out under the lock and run without it, so a callback may itself call Read or
            // Commit. An answer added meanwhile waits for the next Poll.
            ready.swap(_answers);
        }
        for (auto& answer : ready) {
            answer();
        }
    }

private:
    /// Only asked for once the folder is known to be set.
    fs::path SlotPath(const std::string& name) const { return _folder.value_or(fs::path()) / (name + ".slot"); }

    void Queue(std::function<void()> work) {
        {
            std::lock_guard lock(_mutex);
            _work.push_back(std::move(work));
        }
        _wake.notify_all();
    }

    void Answer(std::function<void()> answer) {
        std::lock_guard lock(_mutex);
        _answers.push_back(std::move(answer));
    }

    void Work() {
        while (true) {
            std::function<void()> next;
            {
                std::unique_lock lock(_mutex);
                _wake.wait(lock, [this] { return _stopping || !_work.empty(); });
                // Writes asked for before closing still happen, so that a save at quit lasts.
                if (_work.empty()) {
                    return;
                }
                next = std::move(_work.front());
                _work.pop_front();
            }
            // Run without the lock: a job takes the same mutex in Answer, and callers can go on
            // queueing during a slow write.
            next();
        }
    }

    std::optional<fs::path> _folder;
    std::thread _worker;
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _stopping = false;
    std::deque<std::function<void()>> _work;
    std::deque<std::function<void()>> _answers;
};

}  // namespace

std::unique_ptr<SavedGamesStore> MakeFolderSavedGamesStore(std::optional<fs::path> folder) {
    return std::make_unique<FolderSavedGamesStore>(std::move(folder));
}

}  // namespace rotfang
