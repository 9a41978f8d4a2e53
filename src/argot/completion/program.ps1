# The PowerShell completion program. The generator writes the tree before it,
# as data, and the whole script inside one script block, so that nothing of it
# is left in the scope that loads it:
#   $names  the command names to register: the program's, and with .exe
#   $nodes  one hashtable per node, the root first: Words (every word that
#           selects a child, then the child's index, in pairs), Offers (the
#           subcommands to offer, then their about, in pairs), Help (the word
#           of its help subcommand and its about, or $null), Group (it has
#           subcommands),
#           Options (Names, long first; Kind: f none, t a text, p a path,
#           w a choice's Choices; Key; Marks, the keys that giving it marks;
#           d a folder, x a command, n nothing at all; #if:dxn
#           About; Delimiter, a delimited list's) and Positionals (Code: t, p
#           or w, * a list, + a list that takes every later word; Choices;
#           Delimiter).
# The words before the cursor are walked once, each costing its length, so a
# Tab stays quick however long the line. Words are read from the syntax tree
# and never evaluated, and candidates are written back in single quotes where
# PowerShell would read them otherwise.

# PowerShell takes the typographic quotes for quotes too. Written as codes,
# so that this file reads the same in any encoding.
$singleQuotes = "'" + [char]0x2018 + [char]0x2019 + [char]0x201A + [char]0x201B
$doubleQuotes = '"' + [char]0x201C + [char]0x201D + [char]0x201E

foreach ($node in $nodes) {
    $child = [System.Collections.Generic.Dictionary[string, int]]::new([System.StringComparer]::Ordinal)
    for ($i = 0; $i -lt $node.Words.Count; $i += 2) {
        $child[$node.Words[$i]] = $node.Words[$i + 1]
    }
    $node.Child = $child
    $byName = [System.Collections.Generic.Dictionary[string, object]]::new([System.StringComparer]::Ordinal)
    foreach ($option in $node.Options) {
        foreach ($name in $option.Names) { $byName[$name] = $option }
    }
    $node.ByName = $byName
}

$completer = {
    param($wordToComplete, $commandAst, $cursorPosition)

    # The partial word under the cursor without its quotes and escapes.
    function Get-Partial([string]$text) {
        if ($text.Length -gt 0 -and $singleQuotes.Contains($text[0])) {
            $body = $text.Substring(1)
            if ($body.Length -gt 0 -and $singleQuotes.Contains($body[-1])) { $body = $body.Substring(0, $body.Length - 1) }
            return ($body -replace "([$singleQuotes])[$singleQuotes]", '$1')
        }
        if ($text.Length -gt 0 -and $doubleQuotes.Contains($text[0])) {
            $text = $text.Substring(1)
            if ($text.Length -gt 0 -and $doubleQuotes.Contains($text[-1]) -and -not $text.EndsWith('`' + $text[-1])) {
                $text = $text.Substring(0, $text.Length - 1)
            }
        }
        return ($text -replace '`(.)', '$1')
    }

    # A candidate as PowerShell reads it back: bare when nothing in it means
    # anything to PowerShell, else in single quotes.
    function Format-Word([string]$word) {
        if ($word -cmatch '^[\w./:=+%\\-]+$') { return $word }
        return "'" + ($word -replace "([$singleQuotes])", '$1$1') + "'"
    }

    $partial = Get-Partial $wordToComplete
    # What a candidate keeps of the word before the text that Tab replaces:
    # after a comma, PowerShell replaces only the last piece.
    $head = ''
    $results = [System.Collections.Generic.List[System.Management.Automation.CompletionResult]]::new()
    function Add-Candidate([string]$word, [string]$about, $type) {
        if (-not $word.StartsWith($partial, [System.StringComparison]::Ordinal)) { return }
        $word = $word.Substring($head.Length)
        $tip = if ($about) { $about } else { $word }
        $results.Add([System.Management.Automation.CompletionResult]::new((Format-Word $word), $word, $type, $tip))
    }
    function Add-Pairs($pairs) {
        for ($i = 0; $i -lt $pairs.Count; $i += 2) { Add-Candidate $pairs[$i] $pairs[$i + 1] 'ParameterValue' }
    }
    # The words of a choice, each after $before (--name=, or nothing). In a
    # delimited list's word, the pieces before the last delimiter stay as
    # typed. $dashes: a word may begin with a dash (before --, a positional's
    # would be read as options).
    function Add-Choices($words, [string]$before, $delimiter, [bool]$dashes = $true) {
        $value = $partial.Substring([Math]::Min($before.Length, $partial.Length))
        $cut = if ($delimiter) { $value.LastIndexOf([string]$delimiter, [System.StringComparison]::Ordinal) } else { -1 }
        if ($cut -ge 0) { $before += $value.Substring(0, $cut + 1) }
        foreach ($word in $words) {
            if ($dashes -or $before -or -not $word.StartsWith('-')) { Add-Candidate ($before + $word) '' 'ParameterValue' }
        }
    }
    # The subcommands and options gathered, in the order of their words'
    # characters, as the program's own answer lists them (a choice's words
    # keep their declared order).
    function Get-Sorted {
        $list = $results.ToArray()
        $keys = [string[]]@($list | ForEach-Object { $_.ListItemText })
        [Array]::Sort($keys, $list, [System.StringComparer]::Ordinal)
        return $list
    }
#if:d
    # The folders among the files that PowerShell itself offers for the
    # word, each after $before (--name=, or nothing).
    function Add-Directories([string]$before, [string]$typed) {
        foreach ($file in [System.Management.Automation.CompletionCompleters]::CompleteFilename($typed)) {
            if ($file.ResultType -ne 'ProviderContainer') { continue }
            $text = $before + $file.CompletionText
            $results.Add([System.Management.Automation.CompletionResult]::new($text, $text, 'ParameterValue', $file.ToolTip))
        }
    }
#endif
#if:x
    # The programs on the path whose names begin with the word, each once.
    function Add-Commands([string]$before) {
        $value = $partial.Substring([Math]::Min($before.Length, $partial.Length))
        $pattern = [System.Management.Automation.WildcardPattern]::Escape($value) + '*'
        $seen = [System.Collections.Generic.HashSet[string]]::new([System.StringComparer]::Ordinal)
        foreach ($command in Get-Command -CommandType Application -Name $pattern -ErrorAction Ignore) {
            if ($seen.Add($command.Name)) { Add-Candidate ($before + $command.Name) $command.Source 'Command' }
        }
    }
#endif
#if:dxn
    # What is offered for a value of a declared kind: its folders or
    # commands. PowerShell completes file names where nothing is offered, so
    # nothing at all is the word kept as it is (a blank where it is empty).
    function Get-Kind([string]$kind, [string]$before, [string]$typed) {
        if ($kind -ceq 'd') { Add-Directories $before $typed } #if:d
        if ($kind -ceq 'x') { Add-Commands $before } #if:x
        if ($results.Count -gt 0) { return Get-Sorted }
        $same = if ($wordToComplete) { $wordToComplete } else { ' ' }
        return [System.Management.Automation.CompletionResult]::new($same, $same, 'ParameterValue', $same)
    }
#endif
    # The options of the node that can still be given.
    function Add-Options {
        foreach ($option in $node.Options) {
            if ($gone.Contains($option.Key)) { continue }
            foreach ($name in $option.Names) { Add-Candidate $name $option.About 'ParameterName' }
        }
    }

    $node = $nodes[0]
    $gone = [System.Collections.Generic.HashSet[string]]::new([System.StringComparer]::Ordinal)
    $filled = 0         # the positionals filled
    $positional = $false # a positional was given, so no subcommand follows
    $ended = $false     # after --
    $trailing = $false  # in a list that takes every later word
    $help = $false      # naming a command for help
    $value = $null      # the option whose value comes next
    $elements = $commandAst.CommandElements
    for ($i = 1; $i -lt $elements.Count; $i++) {
        $element = $elements[$i]
        # The element that reaches the cursor is the word being completed:
        # a plain string's value is the word, its quotes and escapes read.
        if ($element.Extent.EndOffset -ge $cursorPosition) {
            if ($element.Extent.EndOffset -eq $cursorPosition) {
                if ($element -is [System.Management.Automation.Language.StringConstantExpressionAst]) {
                    $partial = $element.Value
                } elseif ($element -is [System.Management.Automation.Language.ArrayLiteralAst]) {
                    # a,b: the word is its pieces joined, and only the last
                    # one is replaced.
                    $pieces = @($element.Elements | Select-Object -SkipLast 1 | ForEach-Object {
                            if ($_ -is [System.Management.Automation.Language.StringConstantExpressionAst]) { $_.Value } else { $_.Extent.Text }
                        })
                    $head = ($pieces -join ',') + ','
                    $partial = $head + $partial
                }
            }
            break
        }
        # The word as typed: quotes are read, but nothing in it is expanded
        # or run. (A function call per word would cost more than the rest.)
        $word = if ($element -is [System.Management.Automation.Language.StringConstantExpressionAst] -or
            $element -is [System.Management.Automation.Language.ExpandableStringExpressionAst]) {
            $element.Value
        } else {
            $element.Extent.Text
        }
        if ($help) {
            # The words after help name a command, level by level.
            if ($node.Child.ContainsKey($word)) { $node = $nodes[$node.Child[$word]]; continue }
            $node = $null
            break
        }
        if ($value) { $value = $null; continue }
        if (-not $ended) {
            if ($word -ceq '--') { $ended = $true; continue }
            if ($word.StartsWith('--')) {
                $equals = $word.IndexOf('=')
                $name = if ($equals -lt 0) { $word } else { $word.Substring(0, $equals) }
                if ($node.ByName.ContainsKey($name)) {
                    $option = $node.ByName[$name]
                    foreach ($mark in $option.Marks) { [void]$gone.Add($mark) }
                    if ($option.Kind -cne 'f' -and $name.Length -eq $word.Length) { $value = $option }
                }
                continue
            }
            if ($word.Length -gt 1 -and $word[0] -eq '-') {
                # Short options run together: the first that takes a value
                # takes the rest of the word, or the next word when it ends
                # this one.
                for ($at = 1; $at -lt $word.Length; $at++) {
                    $name = '-' + $word[$at]
                    if (-not $node.ByName.ContainsKey($name)) { continue }
                    $option = $node.ByName[$name]
                    foreach ($mark in $option.Marks) { [void]$gone.Add($mark) }
                    if ($option.Kind -cne 'f') {
                        if ($at -eq $word.Length - 1) { $value = $option }
                        break
                    }
                }
                continue
            }
            if ($node.Group -and -not $positional) {
                if ($node.Child.ContainsKey($word)) {
                    $node = $nodes[$node.Child[$word]]
                    $filled = 0
                    continue
                }
                if ($node.Help -and $word -ceq $node.Help[0]) { $help = $true; continue }
            }
        }
        $positional = $true
        if ($filled -lt $node.Positionals.Count) {
            $code = $node.Positionals[$filled].Code
            if ($code.EndsWith('+')) { $trailing = $true; break }
            if (-not $code.EndsWith('*')) { $filled++ }
        }
    }

    if ($help) {
        if ($node) { Add-Pairs $node.Offers }
        return Get-Sorted
    }
    if ($value) {
        # Nothing for a path: PowerShell completes file names itself.
        if ($value.Kind -ceq 'w') { Add-Choices $value.Choices '' $value.Delimiter }
        if ('dxn'.Contains($value.Kind)) { return Get-Kind $value.Kind '' $wordToComplete } #if:dxn
        return $results
    }
    $options = -not $ended -and -not $trailing
    $equals = $partial.IndexOf('=')
    if ($options -and $partial.StartsWith('--') -and $equals -gt 0) {
        # --name=value in one word: the value's words, each after its --name=.
        $name = $partial.Substring(0, $equals)
        if ($node.ByName.ContainsKey($name) -and $node.ByName[$name].Kind -ceq 'w') {
            Add-Choices $node.ByName[$name].Choices "$name=" $node.ByName[$name].Delimiter
        }
        if ($node.ByName.ContainsKey($name) -and 'dxn'.Contains($node.ByName[$name].Kind)) { #if:dxn
            return Get-Kind $node.ByName[$name].Kind "$name=" $partial.Substring($equals + 1) #if:dxn
        } #if:dxn
        if ($node.ByName.ContainsKey($name) -and $node.ByName[$name].Kind -ceq 'p') {
            # PowerShell would complete the whole word as a file name: the
            # files are those of the value, after --name=.
            $files = [System.Management.Automation.CompletionCompleters]::CompleteFilename($partial.Substring($equals + 1))
            foreach ($file in $files) {
                $text = "$name=" + $file.CompletionText
                $results.Add([System.Management.Automation.CompletionResult]::new($text, $text, 'ParameterValue', $file.ToolTip))
            }
        }
        return $results
    }
    if ($options -and $partial.StartsWith('-')) {
        Add-Options
        return Get-Sorted
    }
    if ($options -and $node.Group -and -not $positional) {
        Add-Pairs $node.Offers
        if ($node.Help) { Add-Pairs $node.Help }
        return Get-Sorted
    }
    if ($filled -lt $node.Positionals.Count) {
        $slot = $node.Positionals[$filled]
        # A word that begins with a dash is read as options before --.
        if ($slot.Code.StartsWith('w')) { Add-Choices $slot.Choices '' $slot.Delimiter $ended }
        if ('dxn'.Contains($slot.Code[0])) { return Get-Kind ([string]$slot.Code[0]) '' $wordToComplete } #if:dxn
        return $results
    }
    if ($options) { Add-Options }
    return Get-Sorted
}.GetNewClosure()

Register-ArgumentCompleter -Native -CommandName $names -ScriptBlock $completer
