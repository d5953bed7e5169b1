#include "invocation/Reply_Decoder.h"

#include "giop/GIOP_Reply.h"
#include "memory/Thread_Exit.h"
#include "tao/Argument.h"
#include "tao/CDR.h"
#include "tao/Invocation_Utils.h"
#include "tao/Minor_Codes.h"
#include "tao/Object.h"
#include "tao/Stub.h"
#include "tao/SystemException.h"

#include <memory>
#include <new>
#include <optional>
#include <string>

namespace TAO::invocation
{
  namespace
  {
    // The thread's stream for reading replies, kept from call to call and pointed at each
    // reply's body, so that a reply costs no stream and no data block. Made in place on first
    // use and destroyed at thread exit; it holds no object of its own, so that a reply decoded
    // while the thread's objects are being destroyed finds it in a defined state.
    struct Kept_Reply_Stream
    {
      alignas(TAO_InputCDR) unsigned char storage[sizeof(TAO_InputCDR)];
      bool live;
      bool in_use;
      bool closed;

      TAO_InputCDR& cdr() { return *std::launder(reinterpret_cast<TAO_InputCDR*>(storage)); }
    };
    [[gnu::tls_model("initial-exec")]] thread_local Kept_Reply_Stream kept_reply;

    void close_kept_reply() noexcept
    {
      if (kept_reply.live)
        kept_reply.cdr().~TAO_InputCDR();
      kept_reply.live = false;
      kept_reply.closed = true;
    }

    // The stream a reply is read through: the thread's kept one, or one of its own while the
    // kept one is in use (a reply decoded within another's decoding) or closed.
    class Reply_Stream
    {
    public:
      Reply_Stream(const char* data, std::size_t size, std::size_t read_position, bool little_endian,
                   TAO_ORB_Core* orb_core)
        : cdr_(stream(data, size))
      {
        cdr_.reread(data, size, read_position,
                    little_endian ? ACE_CDR::BYTE_ORDER_LITTLE_ENDIAN : ACE_CDR::BYTE_ORDER_BIG_ENDIAN);
        cdr_.orb_core(orb_core);
      }
      ~Reply_Stream()
      {
        if (!own_)
          kept_reply.in_use = false;
      }
      Reply_Stream(const Reply_Stream&) = delete;
      Reply_Stream& operator=(const Reply_Stream&) = delete;

      TAO_InputCDR& cdr() { return cdr_; }

    private:
      TAO_InputCDR& stream(const char* data, std::size_t size)
      {
        if (kept_reply.closed || kept_reply.in_use)
          return own_.emplace(data, size);
        if (!kept_reply.live)
        {
          new (kept_reply.storage) TAO_InputCDR(data, size);
          kept_reply.live = true;
          details::close_at_thread_exit<close_kept_reply>();
        }
        kept_reply.in_use = true;
        return kept_reply.cdr();
      }

      std::optional<TAO_InputCDR> own_;
      TAO_InputCDR& cdr_;
    };

    void demarshal_results(TAO_InputCDR& cdr, const Reply_Target& target)
    {
      try
      {
        for (int i = 0; i < target.arg_count; ++i)
          if (!target.args[i]->demarshal(cdr))
            throw CORBA::MARSHAL(0, CORBA::COMPLETED_YES);
      }
      catch (const std::bad_alloc&)
      {
        throw CORBA::NO_MEMORY(0, CORBA::COMPLETED_YES);
      }
    }

    [[noreturn]] void raise_system_exception(TAO_InputCDR& cdr)
    {
      std::string id;
      CORBA::ULong minor = 0;
      CORBA::ULong completed = 0;
      if (!cdr.read_string(id) || !cdr.read_ulong(minor) || !cdr.read_ulong(completed) ||
          completed > CORBA::COMPLETED_MAYBE)
        throw CORBA::MARSHAL(0, CORBA::COMPLETED_MAYBE);
      std::unique_ptr<CORBA::SystemException> raised = TAO::create_system_exception(id.c_str());
      if (!raised)
        throw CORBA::UNKNOWN(minor, static_cast<CORBA::CompletionStatus>(completed));
      raised->minor(minor);
      raised->completed(static_cast<CORBA::CompletionStatus>(completed));
      raised->_raise();
      throw CORBA::UNKNOWN(minor, static_cast<CORBA::CompletionStatus>(completed));
    }

    [[noreturn]] void raise_user_exception(TAO_InputCDR& cdr, const Reply_Target& target)
    {
      // The id is read from a copy: the exception's own decoding starts at the id.
      TAO_InputCDR id_reader(cdr);
      std::string id;
      if (!id_reader.read_string(id))
        throw CORBA::MARSHAL(0, CORBA::COMPLETED_YES);
      for (unsigned long i = 0; i < target.exception_count; ++i)
      {
        const Exception_Data& entry = target.exceptions[i];
        if (entry.id == nullptr || id != entry.id || entry.alloc == nullptr)
          continue;
        std::unique_ptr<CORBA::Exception> raised(entry.alloc());
        if (!raised)
          throw CORBA::NO_MEMORY(0, CORBA::COMPLETED_YES);
        raised->_tao_decode(cdr);
        raised->_raise();
      }
      // An exception the operation does not declare.
      throw CORBA::UNKNOWN(0, CORBA::COMPLETED_YES);
    }

    Reply_Outcome forward(TAO_InputCDR& cdr, bool permanent)
    {
      CORBA::Object_var to;
      if (!(cdr >> to.out()))
        throw CORBA::MARSHAL(0, CORBA::COMPLETED_NO);
      if (CORBA::is_nil(to.in()) || to->_stubobj() == nullptr)
        throw CORBA::TRANSIENT(minor::bad_forward, CORBA::COMPLETED_NO,
                               "LOCATION_FORWARD to a nil reference");
      Reply_Outcome outcome;
      outcome.kind = Reply_Outcome::Kind::forward;
      outcome.forward_to = to->_stubobj()->profiles();
      outcome.permanent = permanent;
      if (outcome.forward_to.empty())
        throw CORBA::TRANSIENT(minor::bad_forward, CORBA::COMPLETED_NO,
                               "LOCATION_FORWARD to a reference without IIOP profile");
      return outcome;
    }

    Reply_Outcome change_addressing(TAO_InputCDR& cdr)
    {
      CORBA::Short disposition = 0;
      if (!cdr.read_short(disposition) || disposition < 0 ||
          disposition > static_cast<CORBA::Short>(GIOP::Addressing::reference))
        throw CORBA::MARSHAL(0, CORBA::COMPLETED_NO);
      Reply_Outcome outcome;
      outcome.kind = Reply_Outcome::Kind::change_addressing;
      outcome.addressing = static_cast<GIOP::Addressing>(disposition);
      return outcome;
    }
  }

  void decode_reply(const GIOP::Message_Buffer& message, bool little_endian, const Reply_Target& target,
                    Reply_Outcome& outcome)
  {
    // The Reply header is read in place; the stream covers the body only and does not own it.
    GIOP::Reply_Header header;
    if (!GIOP::read_reply_header(message.data(), message.size(), little_endian, header))
      throw CORBA::MARSHAL(0, CORBA::COMPLETED_MAYBE);
    // The block starts 8-aligned even when an empty body starts unaligned: ACE aligns a copy of
    // the stream from the block's start.
    const std::size_t start = header.body_offset & ~std::size_t{ACE_CDR::MAX_ALIGNMENT - 1};
    Reply_Stream stream(message.data() + start, message.size() - start, header.body_offset - start,
                        little_endian, target.orb_core);
    TAO_InputCDR& cdr = stream.cdr();

    switch (header.status)
    {
    case GIOP::Reply_Status::no_exception:
      // Octets after the last out value are ignored, as a lenient client does.
      demarshal_results(cdr, target);
      outcome.kind = Reply_Outcome::Kind::done;
      return;
    case GIOP::Reply_Status::user_exception:
      raise_user_exception(cdr, target);
    case GIOP::Reply_Status::system_exception:
      raise_system_exception(cdr);
    case GIOP::Reply_Status::location_forward:
      outcome = forward(cdr, false);
      return;
    case GIOP::Reply_Status::location_forward_perm:
      outcome = forward(cdr, true);
      return;
    case GIOP::Reply_Status::needs_addressing_mode:
      outcome = change_addressing(cdr);
      return;
    }
    throw CORBA::MARSHAL(0, CORBA::COMPLETED_MAYBE);
  }
}
