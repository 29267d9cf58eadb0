// The sound output through OpenAL. Clips decoded whole are uploaded once and shared by every voice; streamed music
// keeps a short queue of buffers per voice that Update refills from the main thread.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioReport.h"
#include "engine/audio/LoopbackDevice.h"
#include "engine/audio/NullDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <vector>

namespace Engine {

namespace {

// A queue this long outlasts a stall of half a second, even with the music sped up.
constexpr int STREAM_BUFFERS = 5;
// Five buffers hold 1.25 seconds at normal pitch and 0.625 seconds at pitch 2.
constexpr double STREAM_BUFFER_SECONDS = 0.25;
// OpenAL refuses a pitch of 0 or less.
constexpr float LOWEST_PITCH = 1.0f / 64;

std::string_view ErrorName(ALenum error)
{
    switch (error) {
    case AL_INVALID_NAME:
        return "invalid name";
    case AL_INVALID_ENUM:
        return "invalid enum";
    case AL_INVALID_VALUE:
        return "invalid value";
    case AL_INVALID_OPERATION:
        return "invalid operation";
    case AL_OUT_OF_MEMORY:
        return "out of memory";
    default:
        return "unknown error";
    }
}

ALenum FormatOf(const AudioClip& clip)
{
    return clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

// Works in two layers: each call is first recorded in m_requested, then carried out on the OpenAL
// source of the same voice. Questions such as IsPlaying are answered from the record, and Update
// brings the record into line when a source has played out.
class OpenAlDevice final : public AudioDevice {
public:
    OpenAlDevice(ALCdevice* device, ALCcontext* context);
    ~OpenAlDevice() override;

    std::string_view Name() const override { return m_name; }

    AudioVoice CreateVoice() override;
    void DestroyVoice(AudioVoice voice) override;
    void Start(AudioVoice voice, const AudioClip& clip) override;
    void Stop(AudioVoice voice) override;
    bool IsPlaying(AudioVoice voice) const override;
    void SetGain(AudioVoice voice, float gain) override;
    void SetMuted(AudioVoice voice, bool muted) override;
    void SetPitch(AudioVoice voice, float pitch) override;
    void SetLoop(AudioVoice voice, bool loop) override;
    void SetPaused(bool paused) override;
    void Update(float seconds) override;

private:
    // The stream and its buffers are made when the voice first starts a streamed clip. A first
    // buffer of 0 means that none have been generated yet.
    struct Voice {
        ALuint m_source = 0;
        std::unique_ptr<AudioStream> m_stream;
        std::array<ALuint, STREAM_BUFFERS> m_buffers{};
        bool m_isStreaming = false; // a streamed clip that has not yet played out
    };

    Voice* Find(AudioVoice voice);
    void ApplyGain(AudioVoice voice, const Voice& state);
    ALuint BufferOf(const AudioClip& clip);
    bool Refill(Voice& voice, ALuint buffer);
    void UpdateStream(AudioVoice voice, Voice& state);
    void Fail(std::string_view problem);

    ALCdevice* m_device;
    ALCcontext* m_context;
    std::string m_name;
    bool m_canTellConnected;
    bool m_isLost = false;
    // What the game asked for. Once the device is lost it answers alone, and the game goes on without sound.
    NullDevice m_requested;
    // Keyed by the ids that m_requested hands out, so a voice found here is known there too.
    std::unordered_map<uint32_t, Voice> m_voices;
    // By clip id; a buffer stays until the device is destroyed.
    std::unordered_map<uint64_t, ALuint> m_clipBuffers;
    // Scratch space for Refill, kept between calls to save allocations.
    std::vector<int16_t> m_chunk;
};

// The context must be current already, because alDistanceModel acts on the current one.
OpenAlDevice::OpenAlDevice(ALCdevice* device, ALCcontext* context)
    : m_device(device),
      m_context(context),
      m_name(alcGetString(device, ALC_DEVICE_SPECIFIER) ? alcGetString(device, ALC_DEVICE_SPECIFIER) : "OpenAL"),
      m_canTellConnected(alcIsExtensionPresent(device, "ALC_EXT_disconnect"))
{
    // The game is flat: every voice is heard at full level in the middle.
    alDistanceModel(AL_NONE);
}

OpenAlDevice::~OpenAlDevice()
{
    // OpenAL does not delete a buffer that a source still uses. Each source is therefore stopped,
    // detached and deleted before its stream buffers, and the shared clip buffers wait until all
    // sources are gone.
    for (auto& [id, voice] : m_voices) {
        alSourceStop(voice.m_source);
        alSourcei(voice.m_source, AL_BUFFER, 0);
        alDeleteSources(1, &voice.m_source);
        if (voice.m_buffers[0])
            alDeleteBuffers(STREAM_BUFFERS, voice.m_buffers.data());
    }
    for (auto& [id, buffer] : m_clipBuffers)
        alDeleteBuffers(1, &buffer);
    // A context must not be current when it is destroyed, and the device can be closed only after
    // its contexts.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(m_context);
    alcCloseDevice(m_device);
}

AudioVoice OpenAlDevice::CreateVoice()
{
    // The id comes from the record even after the device is lost, so the caller still gets a voice
    // that can be started and asked about.
    const AudioVoice id = m_requested.CreateVoice();
    if (m_isLost)
        return id;
    Voice& voice = m_voices[static_cast<uint32_t>(id)];
    alGenSources(1, &voice.m_source);
    // Placed relative to the listener at distance zero, which keeps the voice in the middle.
    alSourcei(voice.m_source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(voice.m_source, AL_POSITION, 0, 0, 0);
    return id;
}

void OpenAlDevice::DestroyVoice(AudioVoice id)
{
    m_requested.DestroyVoice(id);
    // Looks in the map itself, not through Find, so the source and buffers are released even after
    // the device was lost.
    const auto found = m_voices.find(static_cast<uint32_t>(id));
    if (found == m_voices.end())
        return;
    Voice& voice = found->second;
    alSourceStop(voice.m_source);
    alSourcei(voice.m_source, AL_BUFFER, 0);
    alDeleteSources(1, &voice.m_source);
    if (voice.m_buffers[0])
        alDeleteBuffers(STREAM_BUFFERS, voice.m_buffers.data());
    m_voices.erase(found);
}

void OpenAlDevice::Start(AudioVoice id, const AudioClip& clip)
{
    m_requested.Start(id, clip);
    Voice* voice = Find(id);
    if (!voice)
        return;
    // A source must be stopped before its buffer may change. Setting buffer 0 also empties the
    // queue of a streamed clip.
    alSourceStop(voice->m_source);
    alSourcei(voice->m_source, AL_BUFFER, 0);
    voice->m_isStreaming = false;
    // An empty clip has nothing to upload. The record ends it at its next Update outside a pause,
    // as its length is 0.
    if (clip.Frames() == 0)
        return;

    // Read from the record because the loop may have been set before this Start. The record knows
    // every voice that Find returns, so the pointer is not null.
    const bool loop = m_requested.Find(id)->m_loop;
    if (clip.IsStreamed()) {
        // Starting the same clip again reuses its stream, which only has to be rewound.
        if (!voice->m_stream || &voice->m_stream->Clip() != &clip)
            voice->m_stream = std::make_unique<AudioStream>(clip);
        voice->m_stream->Rewind();
        voice->m_stream->SetLoop(loop);
        if (!voice->m_buffers[0])
            alGenBuffers(STREAM_BUFFERS, voice->m_buffers.data());
        // The stream loops by itself, so the joint is as seamless as the clip.
        alSourcei(voice->m_source, AL_LOOPING, AL_FALSE);
        // The loop flag is set by now, so even the first buffers can run over the joint. Without a
        // loop, a clip of 0.6 seconds fills three buffers, the last one in part, and the fourth
        // Refill reads nothing and ends the loop.
        for (const ALuint buffer : voice->m_buffers)
            if (!Refill(*voice, buffer))
                break;
        voice->m_isStreaming = true;
    } else {
        // SetLoop tells the two kinds of clip apart by whether there is a stream, so an old one
        // must not stay behind.
        voice->m_stream.reset();
        alSourcei(voice->m_source, AL_BUFFER, static_cast<ALint>(BufferOf(clip)));
        alSourcei(voice->m_source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
    // Started in the background, it is heard when the game comes back.
    if (!m_requested.IsPaused())
        alSourcePlay(voice->m_source);
}

void OpenAlDevice::Stop(AudioVoice id)
{
    m_requested.Stop(id);
    // The stream is kept, ready for the next Start of the same clip.
    if (Voice* voice = Find(id)) {
        alSourceStop(voice->m_source);
        alSourcei(voice->m_source, AL_BUFFER, 0);
        voice->m_isStreaming = false;
    }
}

bool OpenAlDevice::IsPlaying(AudioVoice id) const
{
    // The source's own state would not do: it is paused in the background and stopped for a moment
    // when a stream starves, while the game's sound still counts as playing.
    return m_requested.IsPlaying(id);
}

void OpenAlDevice::SetGain(AudioVoice id, float gain)
{
    // Recorded first, since ApplyGain works out the level from the record.
    m_requested.SetGain(id, gain);
    if (Voice* voice = Find(id))
        ApplyGain(id, *voice);
}

void OpenAlDevice::SetMuted(AudioVoice id, bool muted)
{
    m_requested.SetMuted(id, muted);
    if (Voice* voice = Find(id))
        ApplyGain(id, *voice);
}

void OpenAlDevice::SetPitch(AudioVoice id, float pitch)
{
    m_requested.SetPitch(id, pitch);
    // The record keeps the pitch as asked; only OpenAL gets the raised one.
    if (Voice* voice = Find(id))
        alSourcef(voice->m_source, AL_PITCH, std::max(LOWEST_PITCH, pitch));
}

void OpenAlDevice::SetLoop(AudioVoice id, bool loop)
{
    m_requested.SetLoop(id, loop);
    Voice* voice = Find(id);
    if (!voice)
        return;
    // A looping source would repeat its queue and never release a buffer for refilling, so for
    // streamed clips the stream does the looping.
    if (voice->m_stream)
        voice->m_stream->SetLoop(loop);
    else
        alSourcei(voice->m_source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlDevice::SetPaused(bool paused)
{
    if (paused == m_requested.IsPaused())
        return;
    // Stops the record's clock, and keeps Start and UpdateStream from playing a source during the
    // pause.
    m_requested.SetPaused(paused);
    if (m_isLost)
        return;
    // Voice by voice, which every OpenAL device can do, also one that mixes into memory.
    for (auto& [id, voice] : m_voices) {
        ALint state = AL_STOPPED;
        alGetSourcei(voice.m_source, AL_SOURCE_STATE, &state);
        if (paused && state == AL_PLAYING)
            alSourcePause(voice.m_source);
        else if (!paused && (state == AL_PAUSED || state == AL_INITIAL) &&
                 m_requested.IsPlaying(static_cast<AudioVoice>(id)))
            alSourcePlay(voice.m_source);
    }
}

void OpenAlDevice::Update(float seconds)
{
    m_requested.Update(seconds);
    if (m_isLost)
        return;
    if (m_canTellConnected) {
        // Begins as connected, so a query that writes nothing is not taken for a loss.
        ALCint connected = 1;
        alcGetIntegerv(m_device, ALC_CONNECTED, 1, &connected);
        if (!connected) {
            Fail("The audio device was disconnected");
            // Leaves before the steps below can call on the lost device or report a second
            // problem.
            return;
        }
    }

    // The voices' ends are noted in m_requested alone, so this map does not change while it is
    // walked.
    for (auto& [id, voice] : m_voices) {
        const auto voiceId = static_cast<AudioVoice>(id);
        if (voice.m_isStreaming) {
            UpdateStream(voiceId, voice);
            continue;
        }
        ALint state = AL_STOPPED;
        alGetSourcei(voice.m_source, AL_SOURCE_STATE, &state);
        // The clip has played out; what the game asked for follows what was heard.
        if (state == AL_STOPPED && m_requested.IsPlaying(voiceId))
            m_requested.Stop(voiceId);
    }

    // OpenAL keeps an error until it is asked for, so one check a frame also catches calls made
    // outside Update. One error is enough to give up the sound for good.
    if (const ALenum error = alGetError(); error != AL_NO_ERROR)
        Fail(fmt::format("OpenAL reported an {}", ErrorName(error)));
}

// Gives null for every voice once the device is lost, which leaves the callers with their record
// and no OpenAL calls.
OpenAlDevice::Voice* OpenAlDevice::Find(AudioVoice id)
{
    if (m_isLost)
        return nullptr;
    const auto found = m_voices.find(static_cast<uint32_t>(id));
    return found == m_voices.end() ? nullptr : &found->second;
}

void OpenAlDevice::ApplyGain(AudioVoice id, const Voice& voice)
{
    const NullDevice::Voice* requested = m_requested.Find(id);
    // Muting leaves the recorded gain alone: a voice at 0.5 goes to 0 and back to 0.5. OpenAL
    // refuses a negative gain.
    alSourcef(voice.m_source, AL_GAIN, requested->m_muted ? 0.0f : std::max(0.0f, requested->m_gain));
}

ALuint OpenAlDevice::BufferOf(const AudioClip& clip)
{
    // Only the first request for an id inserts an entry and uploads the samples. An id is never
    // reused in the run, unlike an address, so a new clip cannot be given an old clip's buffer.
    auto [found, isNew] = m_clipBuffers.try_emplace(clip.Id(), 0);
    if (isNew) {
        alGenBuffers(1, &found->second);
        const std::span<const int16_t> samples = clip.Samples();
        alBufferData(found->second, FormatOf(clip), samples.data(), static_cast<ALsizei>(samples.size_bytes()),
                     clip.SampleRate());
    }
    return found->second;
}

// Decodes the next piece into `buffer` and puts it at the end of the voice's queue. The buffer
// must be off the queue, as OpenAL does not change the data of one in use. False means that
// nothing was read and nothing queued.
bool OpenAlDevice::Refill(Voice& voice, ALuint buffer)
{
    const AudioClip& clip = voice.m_stream->Clip();
    // At 44100 Hz this is 11025 frames; in stereo, 22050 samples or 44100 bytes.
    const auto frames = static_cast<size_t>(clip.SampleRate() * STREAM_BUFFER_SECONDS);
    m_chunk.resize(frames * clip.Channels());
    const size_t read = voice.m_stream->Read(m_chunk);
    if (read == 0)
        return false;
    // Uploads only what was read, so the last piece has no old samples behind it. OpenAL copies
    // the data, which frees m_chunk for the next voice.
    alBufferData(buffer, FormatOf(clip), m_chunk.data(), static_cast<ALsizei>(read * clip.Channels() * sizeof(int16_t)),
                 clip.SampleRate());
    alSourceQueueBuffers(voice.m_source, 1, &buffer);
    return true;
}

void OpenAlDevice::UpdateStream(AudioVoice id, Voice& voice)
{
    ALint processed = 0;
    alGetSourcei(voice.m_source, AL_BUFFERS_PROCESSED, &processed);
    // Played buffers come off the front and go back on at the end with new sound. Once the stream
    // is at its end they stay off, and the queue runs dry.
    for (; processed > 0; --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(voice.m_source, 1, &buffer);
        if (!voice.m_stream->IsAtEnd())
            Refill(voice, buffer);
    }

    ALint queued = 0;
    alGetSourcei(voice.m_source, AL_BUFFERS_QUEUED, &queued);
    // Counted after refilling, so a stall that used up the whole queue is not mistaken for the end
    // of the music.
    if (queued == 0) {
        voice.m_isStreaming = false;
        m_requested.Stop(id);
        return;
    }
    // A stall longer than the queue starves the source, which then stops; it goes on from what is queued.
    ALint state = AL_STOPPED;
    alGetSourcei(voice.m_source, AL_SOURCE_STATE, &state);
    if ((state == AL_STOPPED || state == AL_INITIAL) && !m_requested.IsPaused())
        alSourcePlay(voice.m_source);
}

void OpenAlDevice::Fail(std::string_view problem)
{
    // From here on Find gives null, so the sources are stopped straight from the map. They are
    // deleted later, by DestroyVoice or the destructor.
    m_isLost = true;
    ReportAudioProblem(fmt::format("{}: the game goes on without sound.", problem));
    for (auto& [id, voice] : m_voices)
        alSourceStop(voice.m_source);
    // Clears an error that stopping the sources may have left.
    alGetError();
}

// Pairs an ordinary OpenAlDevice with the call that mixes it. m_device closes the ALC device and
// its context; m_alcDevice is only a second pointer to the same device.
class OpenAlLoopback final : public LoopbackDevice {
public:
    OpenAlLoopback(ALCdevice* device, ALCcontext* context, LPALCRENDERSAMPLESSOFT render)
        : m_device(device, context), m_alcDevice(device), m_render(render)
    {
    }

    AudioDevice& Device() override { return m_device; }
    void Render(std::span<float> stereo) override
    {
        // OpenAL counts frames: 960 floats are 480 stereo frames.
        m_render(m_alcDevice, stereo.data(), static_cast<ALCsizei>(stereo.size() / 2));
    }

private:
    OpenAlDevice m_device;
    ALCdevice* m_alcDevice;
    LPALCRENDERSAMPLESSOFT m_render;
};

} // namespace

std::unique_ptr<LoopbackDevice> LoopbackDevice::Open(int sampleRate)
{
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
        return nullptr;
    // Functions of an extension are looked up by name at run time, and may come back null.
    const auto open =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    const auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    ALCdevice* device = open ? open(nullptr) : nullptr;
    if (!device || !render)
        return nullptr;
    // What is mixed is what was played: no limiter and no head-related filters in between.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_FALSE,
                                 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    // The same null return covers a context that was not made and one that could not be made
    // current; only the second has to be destroyed before the device is closed.
    if (!context || !alcMakeContextCurrent(context)) {
        if (context)
            alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<OpenAlLoopback>(device, context, render);
}

// The sound libraries below OpenAL tell of a missing sound card in many lines of their own, where ours is one.
// Whoever asks OpenAL for its log with ALSOFT_LOGLEVEL sees them all.
class QuietConsole {
public:
    QuietConsole()
    {
        if (std::getenv("ALSOFT_LOGLEVEL"))
            return;
        // Sends out what was written before, so that it still reaches the real console.
        std::fflush(stderr);
        const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (nowhere < 0)
            return;
        // Remembers the real console under a second descriptor. If that fails, stderr is left
        // alone, as it could not be restored; m_console below 0 tells the destructor that there is
        // nothing to undo.
        m_console = dup(STDERR_FILENO);
        if (m_console >= 0)
            dup2(nowhere, STDERR_FILENO);
        // dup2 made stderr a copy of its own, so this descriptor is no longer needed.
        close(nowhere);
    }
    ~QuietConsole()
    {
        if (m_console < 0)
            return;
        // Flushed before the switch back, so text still buffered from the quiet time does not
        // appear afterwards.
        std::fflush(stderr);
        dup2(m_console, STDERR_FILENO);
        close(m_console);
    }
    // A copy would restore stderr and close the saved descriptor twice.
    QuietConsole(const QuietConsole&) = delete;
    QuietConsole& operator=(const QuietConsole&) = delete;

private:
    int m_console = -1;
};

std::unique_ptr<AudioDevice> OpenAudioDevice(const std::string& deviceName)
{

    const auto silent = [&] {
        ReportAudioProblem(
            deviceName.empty()
                ? "No audio device: the game plays without sound."
                : fmt::format("No audio device named \"{}\": the game plays without sound.", deviceName));
        return std::make_unique<NullDevice>();
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    {
        // Silences only the opening: the block ends before silent() can report, and stderr is back
        // by then.
        const QuietConsole quiet;
        // OpenAL takes a null name as a request for the default device.
        device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
        if (device)
            context = alcCreateContext(device, nullptr);
    }
    if (!device)
        return silent();
    // Made current before the OpenAlDevice is built, whose constructor already calls OpenAL. From
    // then on the OpenAlDevice owns both handles; on failure they are released here.
    if (!context || !alcMakeContextCurrent(context)) {
        if (context)
            alcDestroyContext(context);
        alcCloseDevice(device);
        return silent();
    }
    return std::make_unique<OpenAlDevice>(device, context);
}

} // namespace Engine
