#include "window/texts.h"

namespace
{

// Rows fill these members by position, so their order here must stay that of the wordings in the
// table: with two of them swapped the code would still compile and show one language for the
// other. Neighbouring literals inside a row join into one wording, and only the commas part the
// three.
struct LanguageTextRow {
    // Read by the order check alone; the lookup goes by the row's place.
    TextId id;
    // Each row must give all three wordings. One left out at the end would become a null pointer,
    // which a string view must not be built from, and the order check looks only at the ids.
    const char* czech;
    const char* english;
    const char* spanish;
};

// One row per text with its three wordings: Czech, English, Spanish.
constexpr LanguageTextRow kTexts[] = {
    // Start-up and shutdown.
    {TextId::IncompleteAtHiddenStart,
     "Chybí informace potřebné pro spuštění! Výchozí, úložný nebo cílový adresář nebo přípony "
     "souboru.",
     "Information needed to start is missing! The source, backup or destination folder, or the "
     "file extensions.",
     "Falta información necesaria para ejecutar! La carpeta origen, back up o destino o la "
     "extensión del fichero."},
    {TextId::QuitOpening, "Přejete si aplikaci ", "Would you like this application ",
     "Desea cerrar la aplicación "},
    {TextId::QuitClosing, " ukončit?", " terminate?", " ?"},
    // Watch control and copy trigger.
    {TextId::Copying, "Probíhá kopírování souboru.", "Copying files.", "Copiando el fichero."},
    {TextId::CopyFailedShort, "Chyba při kopírování souboru.", "Error while copying files.",
     "Error a la hora de copiar el fichero."},
    {TextId::CopyFailedLong,
     "Některé soubory nebyly zkopírovany! Zkontrolujte prosím, platnost cesty výchozího a "
     "cílového adresáře.",
     "Some files were not copied! Please check that the source and destination folder paths "
     "are valid.",
     "Revise por favor la validez de la ruta de las carpetas origen y destino."},
    // A source that reached its destinations but could not be deleted: no
    // copy is missing, the file only stays behind.
    {TextId::DeleteFailedShort,
     "Soubor byl zkopírován, ale nelze jej odstranit z výchozího adresáře.",
     "The file was copied but could not be removed from the source folder.",
     "El fichero se ha copiado, pero no se ha podido borrar de la carpeta origen."},
    {TextId::DeleteFailedLong,
     "Některé soubory byly zkopírovány do cílových adresářů, ale nelze je odstranit z výchozího "
     "adresáře. Zůstávají v něm a budou zkopírovány znovu.",
     "Some files were copied to their destinations but could not be removed from the source "
     "folder. They stay there and will be copied again.",
     "Algunos ficheros se han copiado a sus carpetas destino, pero no se han podido borrar de la "
     "carpeta origen. Se quedan en ella y se copiarán de nuevo."},
    // Followed by the log's path, ": " and the reason.
    {TextId::LogNotWritten, "Protokol chyb nelze zapsat do ",
     "The error log could not be written to ", "No se pudo escribir el registro de errores en "},
    // Followed by the number of files.
    {TextId::StillBeingWritten,
     "Soubory se přesunou, až je zapisující program zavře. Stále se zapisuje do souborů: ",
     "Files move once their writer closes them. Files still being written: ",
     "Los ficheros se moverán cuando su programa los cierre. Ficheros que aún se escriben: "},
    // The progress of a run: the copying text, the file's name, then
    // "(3 of 12, 45 %)".
    {TextId::CopyingFile,
     "Probíhá kopírování souboru: ", "Copying files: ", "Copiando el fichero: "},
    {TextId::ProgressOf, "z", "of", "de"},
    {TextId::SourceFolderMissing, "Výchozí adresář chybí; sledování pokračuje, až se vrátí.",
     "The source folder is missing; watching resumes when it is back.",
     "Falta la carpeta origen; la vigilancia se reanuda cuando vuelva."},
    // The window was closed while a run works: the program ends after it.
    {TextId::EndsAfterTheRun, "Dokončuji kopírování; Pelorix se ukončí, až bude hotovo.",
     "Finishing the copy run; Pelorix ends when it is done.",
     "Terminando la copia; Pelorix se cerrará cuando acabe."},
    // A link that the system could not open: this text, the address, ": "
    // and why (the system's reason, else the next text).
    {TextId::LinkNotOpened,
     "Odkaz nelze otevřít: ", "The link could not be opened: ", "No se pudo abrir el enlace: "},
    {TextId::NoProgramForLink, "pro něj není nastaven žádný program",
     "no program is set up to open it", "no hay ningún programa configurado para abrirlo"},
    {TextId::NoSourceFolder, "Není zadán výchozí adresář!", "No source folder is set!",
     "No está indicada la carpeta origen!"},
    {TextId::NoBackupFolder, "Není zadán úložný adresář!", "No backup folder is set!",
     "No está indicada la carpeta back-up!"},
    {TextId::NoExtensions, "Seznam přípony souboru je prázdný!", "The extension list is empty!",
     "El listado de extensión del fichero está vacío!"},
    {TextId::NoDestinations, "Seznam cílového adresáře je prázdný!",
     "The destination folder list is empty!", "El listado de carpeta destino está vacío!"},
    // Captions set by the language switches.
    {TextId::CaptionSourceRow, "Výchozí adresář", "Source directory", "Carpeta origen"},
    {TextId::CaptionBackupRow, "Úložný adresář", "Resource directory", "Carpeta back up"},
    {TextId::CaptionDestinationRow, "Cílový adresář", "Destination directory", "Carpeta destino"},
    {TextId::CaptionExtension, "Přípona", "Extension", "Extensión"},
    {TextId::CaptionBackupSwitch, "Zálohovat soubory", "Back up files", "Back-up de ficheros"},
    {TextId::CaptionAddDestination, "P", "A", "A"},
    {TextId::CaptionRemoveDestination, "O", "D", "T"},
    {TextId::CaptionAddExtension, "P", "A", "A"},
    {TextId::CaptionRemoveExtension, "O", "D", "T"},
    {TextId::CaptionClose, "Zavřít", "Close", "Cerrar"},
    // Hints of the buttons.
    // (hint rows)
    {TextId::HintChooseSource, "Vyberete zdrojový adresář odkud se budou soubory kopírovat.",
     "Choose the source folder the files will be copied from.",
     "Va a escoger la carpeta origen de donde se copiarán los ficheros."},
    {TextId::HintChooseDestination, "Vyberete cílový adresář kam se budou soubory kopírovat.",
     "Choose a destination folder the files will be copied to.",
     "Va a escoger la carpeta destino en la que se copiarán los ficheros."},
    {TextId::HintAddDestination, "Přidáte adresář do seznamu cílových adresářů.",
     "Adds the folder to the destination folder list.",
     "Va a anadir carpeta al listado de carpetas destino."},
    {TextId::HintRemoveDestination, "Odeberete příponu ze seznamu cílových adresářů.",
     "Removes the selected entry from the destination folder list.",
     "Va a quitar una extensión del listado de carpetas destino."},
    {TextId::HintChooseBackup,
     "Vyberete úložný adresář kam se budou všechny soubory z výchozího adresáře kopírovat.",
     "Choose the backup folder that every file of the source folder will be copied to.",
     "Va a escoger carpeta back up en la que se copiarán todos los ficheros de la carpeta "
     "origen."},
    {TextId::HintAddExtension, "Přidáte záznam do seznamu přípona.",
     "Adds the entry to the extension list.", "Va a anadir registro al listado de extensión."},
    {TextId::HintRemoveExtension, "Odeberete záznam ze seznamu přípona.",
     "Removes the entry from the extension list.",
     "Va a quitar registro del listado de extensión."},
    // Folder and destination editing.
    // (folder editing rows)
    {TextId::TitleSourceFolder, "Vyberte výchozí adresář.", "Choose the source folder.",
     "Escoja la carpeta origen."},
    {TextId::TitleDestinationFolder, "Vyberte cílový adresář.", "Choose the destination folder.",
     "Escoja la carpeta destino."},
    {TextId::TitleBackupFolder, "Zadejte adresář pro uložení souborů.",
     "Choose the folder to keep backup copies in.", "Indique carpeta para guardar ficheros."},
    {TextId::SelectExtensionFirst, "Vyberte prosím, příponu souboru ze seznamu!",
     "Please select a file extension from the list!", "Escoja por favor la extensión del listado."},
    {TextId::WaitCheckingPath, "Strpení prosím, kontroluji dostupnost zadané cesty.",
     "Please wait, checking that the path can be reached.",
     "Espere por favor, estoy revisando la accesibilidad de la ruta indicada."},
    {TextId::WaitCheckingPathDuplicate, "Strpení prosím, kontroluji duplicitu zadané cesty.",
     "Please wait, checking whether the path is already listed.",
     "Espere por favor, estoy revisando la duplicidad de la ruta indicada."},
    {TextId::PathAlreadyListed, "Cesta v seznamu již existuje.", "The path is already listed.",
     "La ruta ya existe en el listado."},
    {TextId::RemoveDestinationOpening, "Přejete si ", "Would you like to remove ", "Desea quitar "},
    {TextId::RemoveDestinationClosing, " odebrat ze seznamu?", " from the list?", " del listado?"},
    // Extension editing.
    // (extension editing rows)
    {TextId::WaitCheckingExtensionDuplicate, "Strpení prosím, kontroluji duplicitu zadané přípony.",
     "Please wait, checking whether the extension is already listed.",
     "Espere por favor, estoy revisando la duplicidad de la extensión indicada."},
    {TextId::ExtensionAlreadyListed, "Přípona v seznamu již existuje.",
     "The extension is already listed.", "La extensión ya existe en el listado."},
    {TextId::RemoveExtensionOpening, "Přejete si příponu ",
     "Would you like to remove the extension ", "Desea quitar la extensión "},
    {TextId::RemoveExtensionClosing, " odebrat ze seznamu?", " from the list?", " del listado?"},
    // Refusals of typed values.
    {TextId::ExtensionHasSlashOrNul, "Přípona nesmí obsahovat znak \"/\" ani znak NUL!",
     "An extension may not contain \"/\" or a NUL character!",
     "La extensión no puede contener el carácter \"/\" ni el carácter NUL!"},
    {TextId::FolderNotAbsolute, "Cesta není úplná: zadejte ji od kořenového adresáře \"/\".",
     "The path is not absolute: give it from the root folder \"/\".",
     "La ruta no es absoluta: indíquela desde la carpeta raíz \"/\"."},
    // The same where full paths begin with a drive or a server's share.
    {TextId::FolderNotAbsoluteOnDrives,
     "Cesta není úplná: zadejte ji od jednotky, například \"C:\\\", nebo jako "
     "\"\\\\server\\sdílená složka\".",
     "The path is not absolute: give it from a drive, such as \"C:\\\", or as "
     "\"\\\\server\\share\".",
     "La ruta no es absoluta: indíquela desde una unidad, como \"C:\\\", o como "
     "\"\\\\servidor\\recurso\"."},
    // Numbers: the separator of thousands (Czech: a no-break space) and
    // the decimal mark.
    {TextId::DigitGroupSeparator, "\u00A0", ",", "."},
    {TextId::DecimalMark, ",", ".", ","},
    // The activity journal could not be written: this text, its path, ": "
    // and why.
    {TextId::ActivityNotWritten, "Záznam činnosti nelze zapsat do ",
     "The activity journal could not be written to ",
     "No se pudo escribir el registro de actividad en "},
    // The same for a journal file that could not be read.
    {TextId::ActivityNotRead, "Záznam činnosti nelze přečíst z ",
     "The activity journal could not be read from ",
     "No se pudo leer el registro de actividad de "},
    // What became of a file.
    {TextId::ResultMoved, "přesunut", "moved", "movido"},
    {TextId::ResultCopiedNotDeleted, "zkopírován, ale neodstraněn", "copied, not deleted",
     "copiado, pero no borrado"},
    {TextId::ResultNotCopied, "nezkopírován", "not copied", "no copiado"},
    {TextId::ResultWaiting, "čeká", "waiting", "en espera"},
    // Why it waits: the program holding it (%1) and its process id (%2),
    // or only one of them, or neither; or its quiet time (%1, "1.25 s").
    {TextId::HeldByProgramAndProcess, "stále otevřen v programu %1 (proces %2)",
     "still open in %1 (process %2)", "aún abierto en %1 (proceso %2)"},
    {TextId::HeldByProgram, "stále otevřen v programu %1", "still open in %1", "aún abierto en %1"},
    {TextId::HeldByProcess, "stále otevřen v procesu %2", "still open in process %2",
     "aún abierto en el proceso %2"},
    {TextId::StillBeingWrittenReason, "stále se do něj zapisuje", "still being written",
     "aún se está escribiendo"},
    {TextId::NotYetQuietReason, "dokud nebude %1 beze změny", "until it has not changed for %1",
     "hasta que lleve %1 sin cambios"},
    // The status bar: the first waiting file (%1) and why (%2), then how
    // many others wait (%1): one, two to four, five and more.
    {TextId::FileWaitsForWriter, "%1 čeká: %2", "%1 waits: %2", "%1 espera: %2"},
    {TextId::FileWaitsUntilQuiet, "%1 čeká, %2", "%1 waits %2", "%1 espera %2"},
    {TextId::OtherFilesWaitOne, " (a %1 další soubor)", " (and %1 other file)",
     " (y %1 fichero más)"},
    {TextId::OtherFilesWaitFew, " (a %1 další soubory)", " (and %1 other files)",
     " (y %1 ficheros más)"},
    {TextId::OtherFilesWaitMany, " (a %1 dalších souborů)", " (and %1 other files)",
     " (y %1 ficheros más)"},
    // After the backup folder among where a file went.
    {TextId::BackupCopyMark, " (záloha)", " (backup)", " (copia de seguridad)"},
    // The activity table and window.
    {TextId::ColumnTime, "Čas", "Time", "Hora"},
    {TextId::ColumnFile, "Soubor", "File", "Fichero"},
    {TextId::ColumnResult, "Výsledek", "Result", "Resultado"},
    {TextId::ColumnWhere, "Kam", "Where", "Dónde"},
    {TextId::ColumnWhy, "Proč", "Why", "Motivo"},
    {TextId::NoActivityYet, "Zatím není zaznamenána žádná činnost.", "No activity recorded yet.",
     "Todavía no hay actividad registrada."},
    {TextId::ActivityTitle, "Pelorix – činnost", "Pelorix activity", "Actividad de Pelorix"},
    {TextId::ActivityCommand, "Činnost…", "Activity…", "Actividad…"},
    {TextId::ActivityProblemsOnly, "Jen chyby a čekající soubory",
     "Only failures and waiting files", "Solo errores y ficheros en espera"},
    {TextId::OpenDestinationFolder, "Otevřít cílový adresář", "Open the destination folder",
     "Abrir la carpeta destino"},
    {TextId::OpenErrorLog, "Otevřít protokol chyb", "Open the error log",
     "Abrir el registro de errores"},
};

// The table holds every text once, in TextId order.
constexpr bool rowsInIdOrder()
{
    int index = 0;
    for (const LanguageTextRow& row : kTexts) {
        if (int(row.id) != index++)
            return false;
    }
    return index == int(kLastTextId) + 1;
}
static_assert(rowsInIdOrder(), "language text rows must follow TextId, one each");

} // namespace

namespace texts
{

// The id must be one of the enumerators, since it serves as an index without a range check. The
// view points into a string literal, so it stays valid for the whole run and the caller has
// nothing to free.
std::string_view of(TextId id, Language language)
{
    // The id's number is the row's place: Copying is 3 and picks the fourth row.
    const LanguageTextRow& row = kTexts[int(id)];
    // Only English and Spanish are tested for, so None, Czech and a number outside the enum, such
    // as 7, end at the Czech wording. The view's length is counted up to the closing NUL, so a
    // wording cannot contain a NUL itself.
    return language == Language::English   ? row.english
           : language == Language::Spanish ? row.spanish
                                           : row.czech;
}

// RemoveExtensionOpening and RemoveExtensionClosing around the name txt give, in English: Would
// you like to remove the extension "txt" from the list? The two ids must be halves of the same
// question; nothing here checks that they belong together.
std::string quotedQuestion(TextId opening, std::string_view name, TextId closing, Language language)
{
    // An owned copy to append to; the table's own text stays as it is.
    std::string question(of(opening, language));
    // Only the quotes are added here. The spaces outside them belong to the wordings: the openings
    // end with one and the closings begin with one, and trimming them would run the words into the
    // quotes.
    question += '"';
    // The name goes in as given; an empty one leaves two quotes side by side.
    question += name;
    question += '"';
    question += of(closing, language);
    return question;
}

std::string filled(TextId id, Language language, std::string_view first, std::string_view second)
{
    const std::string_view pattern = of(id, language);
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() &&
            (pattern[i + 1] == '1' || pattern[i + 1] == '2')) {
            text += pattern[i + 1] == '1' ? first : second;
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

} // namespace texts
